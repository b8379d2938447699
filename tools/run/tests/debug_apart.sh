#!/usr/bin/env bash
# The debugger of a program built away from its sources: debug/calls.pas and
# its unit are built with --out-dir obj (the .asm, .obj and .sym files) and
# -o bin/calls.exe, so that neither the sources nor the symbol files are
# beside the executable. Run bare, tolvane-run finds no source; run from
# tolvane-build --debug (on a terminal of its own, script's), it is given
# the program's directory and obj as --source-dir: `list` shows the unit's
# lines, and `print` finds a parameter of the unit and a global of the
# program in their symbol files.
# usage: debug_apart.sh BIN-DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/debug/calls.pas" "$here/debug/mathu.pas" "$work/"
mkdir "$work/bin"
"$bin/tolvane-build" --out-dir "$work/obj" -o "$work/bin/calls.exe" "$work/calls.pas" >/dev/null
[ -f "$work/obj/calls.sym" ] && [ -f "$work/obj/mathu.sym" ] || { echo "no symbol files in obj:"; ls "$work/obj"; exit 1; }
printf 'break fact\ncontinue\nlist\nprint n\nprint r\nkill\n' >"$work/commands"
status=0
"$bin/tolvane-run" --debug-script="$work/commands" "$work/bin/calls.exe" >/dev/null 2>"$work/bare" </dev/null || status=$?
grep -qx '(tdb) list' "$work/bare" && grep -qx 'The source of this code is neither beside the program nor in a --source-dir.' "$work/bare" ||
  { echo "tolvane-run without --source-dir:"; cat "$work/bare"; exit 1; }
status=0
(cd "$work" && timeout 30 script -qec "'$bin/tolvane-build' --out-dir obj -o bin/calls.exe --debug calls.pas" /dev/null \
  <"$work/commands" >"$work/session") || status=$?
tr -d '\r' <"$work/session" >"$work/transcript"
for want in $'\t  if n <= 1 then' $'3\tinterface' $'12\tend;' 'n = 5' 'r = 0'; do
  grep -qF "$want" "$work/transcript" || { echo "no \"$want\" in the session:"; cat "$work/transcript"; exit 1; }
done
grep -q 'The source of this code' "$work/transcript" && { echo "a source not found:"; cat "$work/transcript"; exit 1; }
[ "$status" -eq 121 ] || { echo "exit code $status, not 121:"; cat "$work/transcript"; exit 1; }

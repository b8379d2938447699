#!/usr/bin/env bash
# Scripted sessions of tolvane-run's debugger: debug/NAME.tdb holds the
# commands, debug/NAME.transcript what the debugger must write (on standard
# error). NAME is debug/NAME.pas, built with tolvane-build (its entry line,
# which names the runtime's start-up code, is left out of the comparison),
# or the test program NAME.COM. The program's own output and its exit code
# are checked too. For a Pascal program, tolvane-build --debug must hand
# the program to tolvane-run's debugger, which without a terminal (setsid)
# says that it has none to talk on.
# usage: debug_session.sh BIN-DIR PROGRAMS-DIR NAME EXIT-CODE EXPECTED-OUTPUT
set -euo pipefail
bin=$1 programs=$2 name=$3 code=$4 output=$5
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -f "$here/debug/$name.pas" ]; then
  cp "$here"/debug/*.pas "$work/"  # the program and its units
  "$bin/tolvane-build" "$work/$name.pas" >/dev/null
  program=$work/$name.exe skip=2
  status=0
  setsid "$bin/tolvane-build" --debug "$work/$name.pas" >/dev/null 2>"$work/build.err" </dev/null || status=$?
  grep -q "tolvane-run: cannot read the debugger's commands from /dev/tty" "$work/build.err" && [ "$status" -eq 120 ] ||
    { echo "tolvane-build --debug without a terminal exited with $status:"; cat "$work/build.err"; exit 1; }
else
  program=$programs/${name^^}.COM skip=
fi
status=0
"$bin/tolvane-run" --debug-script="$here/debug/$name.tdb" "$program" >"$work/out" 2>"$work/err" </dev/null || status=$?
if [ -n "$skip" ]; then sed "${skip}d" "$work/err"; else cat "$work/err"; fi >"$work/transcript"
diff -u "$here/debug/$name.transcript" "$work/transcript"
[ "$status" -eq "$code" ] || { echo "exit code $status, not $code"; exit 1; }
[ "$(tr -d '\r' <"$work/out")" = "$output" ] || { echo "the program wrote:"; cat "$work/out"; exit 1; }

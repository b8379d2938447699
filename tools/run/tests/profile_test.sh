#!/usr/bin/env bash
# tolvane-run --profile: the report of SUMS.COM, whose clocks are worked out
# by hand from the 8086 manual's counts (debug/sums.profile: 4 + 3 + 5*3
# for MOV CX, XOR, ADD; 4*17 + 5 for the LOOP taken four times; 10, 4 and
# 51 for MOV [m],AX, MOV AX and INT 21h, 160 clocks; the 8088 adds 4 for
# each of the word transfers of MOV [m],AX and INT 21h: 184), and the
# profile of a Pascal program whose hottest routine and line are its inner
# loop, also with only a map listing. The profiler watches a run alone: with --gdb or --debug it is a bad
# command line.
# usage: profile_test.sh BIN-DIR PROGRAMS-DIR
set -euo pipefail
bin=$1 programs=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
"$bin/tolvane-run" --profile="$work/sums.profile" "$programs/SUMS.COM" || status=$?
[ "$status" -eq 7 ] || { echo "SUMS.COM exited with $status, not 7"; exit 1; }
diff -u "$here/debug/sums.profile" "$work/sums.profile"

cp "$here/debug/hot.pas" "$work/"
"$bin/tolvane-build" "$work/hot.pas" >/dev/null
"$bin/tolvane-run" --profile="$work/hot.profile" "$work/hot.exe" >"$work/hot.out"
tr -d '\r' <"$work/hot.out" | grep -qx 'total 5940' || { cat "$work/hot.out"; exit 1; }
first_row() {  # the name of the first row under the heading of kind $1
  awk -v kind="$1" '$0 ~ kind ", hottest first" {getline; sub(/^ *[0-9]+ +[0-9.]+% +[0-9]+  /, ""); print; exit}' "$work/hot.profile"
}
routine=$(first_row routine) line=$(first_row "source line")
[ "$routine" = "SUMTO" ] || { echo "hottest routine: $routine"; cat "$work/hot.profile"; exit 1; }
[ "$line" = "HOT.PAS:13 (SUMTO)" ] || { echo "hottest line: $line"; cat "$work/hot.profile"; exit 1; }

# Without a line table (--no-lines), the map listing's publics name the
# code, and the rows of addresses take the place of the lines'.
mkdir "$work/nolines"
cp "$here/debug/hot.pas" "$work/nolines/"
"$bin/tolvane-build" --no-lines "$work/nolines/hot.pas" >/dev/null
(cd "$work/nolines" && "$bin/tolvane-link" -m -o hot.exe hot.obj "$bin/TOLVANE.LIB")
"$bin/tolvane-run" --profile="$work/nolines.profile" "$work/nolines/hot.exe" >/dev/null
grep -q '  _HOT (public)$' "$work/nolines.profile" && grep -q 'address, hottest first' "$work/nolines.profile" &&
  ! grep -q 'source line' "$work/nolines.profile" || { cat "$work/nolines.profile"; exit 1; }

for other in --gdb=0 --debug; do
  status=0
  "$bin/tolvane-run" --profile "$other" "$programs/SUMS.COM" 2>"$work/err" || status=$?
  [ "$status" -eq 120 ] && grep -q 'exclude each other' "$work/err" || { echo "--profile $other: $status"; cat "$work/err"; exit 1; }
done

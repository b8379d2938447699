#!/usr/bin/env bash
# Compares the compiler with Free Pascal (`fpc -Mtp -s -Aas`, which writes
# its assembler file and stops there) on generated programs of one shape
# each (bench/shapes.awk): declarations, expressions, calls, strings, reals,
# and a program of many small units. The two compilers run alternately,
# REPEAT times each, on the same source, and the fastest run of each counts.
# For the units, one round is tolvane once for every unit and the program
# against one `fpc -B` that builds them all: one module after another (as
# `tolvane-build -j 1` runs them) and JOBS at a time (as `tolvane-build -j
# JOBS` runs them; the compiler reads a used unit's interface from its
# source, so the modules do not wait for each other).
# Prints for each shape the lines, both times and their ratio, then the
# lowest ratio.
#
# usage: bench/shapes_bench.sh [BUILD_DIR]   (default: build)
# Environment: LINES (lines of each program, default 51000), UNITS (units of
#   the program of units, default 20, of UNITLINES lines each, default 150),
#   JOBS (default: the processors, nproc), REPEAT (default 7).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
tolvane="$(cd "${1:-$top/build}" && pwd)/bin/tolvane"
[ -x "$tolvane" ] || { echo "no $tolvane; build the tolvane target first" >&2; exit 1; }
command -v fpc >/dev/null || { echo "the comparison needs Free Pascal: apt-get install fp-compiler" >&2; exit 1; }
lines=${LINES:-51000}
units=${UNITS:-20}
unitLines=${UNITLINES:-150}
repeat=${REPEAT:-7}
jobs=${JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# timed COMMAND...: runs it in $work/src, which must succeed; prints its
# microseconds.
timed() {
  local t0 t1
  t0=${EPOCHREALTIME/[.,]/}
  (cd "$work/src" && "$@") >"$work/log" 2>&1 || {
    echo "failed: $*" >&2
    cat "$work/log" >&2
    exit 1
  }
  t1=${EPOCHREALTIME/[.,]/}
  echo $((t1 - t0))
}
tolvaneUnits() {
  local k
  for ((k = 0; k < units; k++)); do "$tolvane" "u$k.pas"; done
  "$tolvane" units.pas
}
tolvaneUnitsAtOnce() {
  printf '%s\n' u*.pas | xargs -P "$jobs" -n 1 "$tolvane"
}
# fastest A B: the smaller of two microsecond counts, A empty at first.
fastest() { if [ -z "$1" ] || (($2 < $1)); then echo "$2"; else echo "$1"; fi; }

echo "tolvane: $tolvane   fpc: $(fpc -iV) (fpc -Mtp -s -Aas)   fastest of $repeat alternating runs"
printf "%-13s %7s | %10s %10s | %8s\n" shape lines "tolvane ms" "fpc ms" fpc/tolv
lowest=""
for shape in declarations expressions calls strings reals units-j1 "units-j$jobs"; do
  rm -rf "$work/src" && mkdir -p "$work/src/fpc"
  cp "$top/src/runtime/TOLVANE.INI" "$work/src"
  if [ "${shape%-j*}" = units ]; then
    for ((k = 0; k < units; k++)); do
      awk -v lines="$unitLines" -v shape=unit -v unit="$k" -f "$top/bench/shapes.awk" >"$work/src/u$k.pas"
    done
    awk -v units="$units" -v shape=units -f "$top/bench/shapes.awk" >"$work/src/units.pas"
    n=$(cat "$work/src"/*.pas | wc -l)
    ours=(tolvaneUnits) theirs=(fpc -Mtp -s -Aas -B -FEfpc units.pas)
    [ "$shape" = units-j1 ] || ours=(tolvaneUnitsAtOnce)
  else
    awk -v lines="$lines" -v shape="$shape" -f "$top/bench/shapes.awk" >"$work/src/$shape.pas"
    n=$(wc -l <"$work/src/$shape.pas")
    ours=("$tolvane" "$shape.pas") theirs=(fpc -Mtp -s -Aas -FEfpc "$shape.pas")
  fi
  t="" f=""
  for ((r = 0; r < repeat; r++)); do
    t=$(fastest "$t" "$(timed "${ours[@]}")")
    f=$(fastest "$f" "$(timed "${theirs[@]}")")
  done
  ratio=$(awk -v t="$t" -v f="$f" 'BEGIN { printf "%.1f", f / t }')
  awk -v s="$shape" -v n="$n" -v t="$t" -v f="$f" -v r="$ratio" \
    'BEGIN { printf "%-13s %7d | %10.1f %10.1f | %7sx\n", s, n, t / 1e3, f / 1e3, r }'
  if [ -z "$lowest" ] || awk -v a="$ratio" -v b="${lowest#* }" 'BEGIN { exit !(a < b) }'; then
    lowest="$shape $ratio"
  fi
done
echo "lowest ratio: ${lowest#* }x (${lowest%% *})"

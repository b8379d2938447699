#!/usr/bin/env bash
# Compares the compiler with Free Pascal on generated programs of statements
# (bench/statements.awk) at four sizes: tolvane against `fpc -Mtp -s -Aas`,
# which writes its assembler file and stops there, on the same source. The
# two compilers run alternately, REPEAT times each, and the medians count.
# Prints for each size the time and the time per line of both, their ratio,
# and the peak memory (GNU time's maximum resident size); then how much the
# time per line and the peak memory grew from the first size to the last.
# The time per line leaves out each compiler's start-up, the median time of
# an empty program. A second table does the same with a fixed number of
# routines (ROUTINES, default 128), whose statements grow with the size.
#
# usage: bench/statements_bench.sh [BUILD_DIR]   (default: build)
# Environment: LINES (default "6250 12500 25000 50000"), REPEAT (runs of each
#   compiler per size, default 7), ROUTINES (default 128).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
tolvane="${1:-$top/build}/bin/tolvane"
[ -x "$tolvane" ] || { echo "no $tolvane; build the tolvane target first" >&2; exit 1; }
command -v fpc >/dev/null || { echo "the comparison needs Free Pascal: apt-get install fp-compiler" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "the peak memory needs GNU time: apt-get install time" >&2; exit 1; }
sizes=${LINES:-6250 12500 25000 50000}
repeat=${REPEAT:-7}
routines=${ROUTINES:-128}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/fpc"

# run WHICH FILE: one timed compilation, which must succeed; appends its
# microseconds to $work/WHICH.secs and its peak resident size in KiB to
# $work/WHICH.kib.
run() {
  local cmd t0 t1
  case $1 in
    tolvane) cmd=("$tolvane" "$2") ;;
    fpc) cmd=(fpc -Mtp -s -Aas -FE"$work/fpc" "$2") ;;
  esac
  t0=${EPOCHREALTIME/[.,]/}
  /usr/bin/time -f %M -o "$work/rss" "${cmd[@]}" >"$work/log" 2>&1 || {
    echo "$1 failed on $2:" >&2
    cat "$work/log" >&2
    exit 1
  }
  t1=${EPOCHREALTIME/[.,]/}
  echo $((t1 - t0)) >>"$work/$1.secs"
  tail -1 "$work/rss" >>"$work/$1.kib"
}

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) / 1e6 }'; }
maximum() { sort -n "$1" | tail -1; }

# measure FILE: both compilers alternately; sets tSecs fSecs tKib fKib.
measure() {
  rm -f "$work"/*.secs "$work"/*.kib
  for ((r = 0; r < repeat; r++)); do
    run tolvane "$1"
    run fpc "$1"
  done
  tSecs=$(median "$work/tolvane.secs") fSecs=$(median "$work/fpc.secs")
  tKib=$(maximum "$work/tolvane.kib") fKib=$(maximum "$work/fpc.kib")
}

echo "tolvane: $tolvane   fpc: $(fpc -iV) (fpc -Mtp -s -Aas)   median of $repeat alternating runs"
printf 'program bench(output);\nbegin\nend.\n' >"$work/empty.pas"
measure "$work/empty.pas"
tStart=$tSecs fStart=$fSecs
awk -v t="$tSecs" -v f="$fSecs" -v tk="$tKib" -v fk="$fKib" \
  'BEGIN { printf "start-up (the empty program): tolvane %.1f ms, %.1f MB peak; fpc %.1f ms, %.1f MB peak\n\n", t * 1e3, tk / 1024, f * 1e3, fk / 1024 }'
# table ROUTINES: a row for each size, and the growth from the first size to
# the last; ROUTINES=0 lets the routines grow with the size, else the
# program keeps that many and only the statements grow.
table() {
  local n row first="" last=""
  printf "%7s %9s | %9s %8s %8s | %9s %8s %8s | %8s\n" lines "source MB" "tolvane ms" "us/line" "peak MB" "fpc ms" "us/line" "peak MB" "fpc/tolv"
  for n in $sizes; do
    awk -v lines="$n" -v routines="$1" -f "$top/bench/statements.awk" >"$work/bench.pas"
    measure "$work/bench.pas"
    row=$(awk -v n="$(wc -l <"$work/bench.pas")" -v b="$(stat -c %s "$work/bench.pas")" \
      -v t="$tSecs" -v f="$fSecs" -v t0="$tStart" -v f0="$fStart" -v tk="$tKib" -v fk="$fKib" 'BEGIN {
        printf "%7d %9.2f | %10.1f %8.3f %8.1f | %9.1f %8.3f %8.1f | %7.1fx\n", n, b / 1e6,
          t * 1e3, (t - t0) / n * 1e6, tk / 1024, f * 1e3, (f - f0) / n * 1e6, fk / 1024, f / t
      }')
    echo "$row"
    [ -n "$first" ] || first=$row
    last=$row
  done
  awk -v a="$first" -v z="$last" 'BEGIN {
    split(a, x, " "); split(z, y, " ")
    printf "last size against first: tolvane time per line %.2fx, peak memory %.2fx; fpc time per line %.2fx, peak memory %.2fx\n",
      y[5] / x[5], y[6] / x[6], y[9] / x[9], y[10] / x[10]
  }'
}

table 0
echo
echo "only the statements grow ($routines pairs of routines at every size):"
table "$routines"

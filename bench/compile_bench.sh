#!/usr/bin/env bash
# Times the compiler on generated declaration-heavy programs of growing size
# and prints the time per block and the peak memory, so that a cost that grows
# faster than the input shows as a growing time per block.
#
# declarations: a program of N blocks; a block is three constants, a record
#   type with a variant part, a pointer type, two variables and a procedure
#   with parameters and locals. All names share the 997 buckets of the
#   symbol table.
# fields: four records of N fields each, declared in ascending name order.
#
# usage: bench/compile_bench.sh [BUILD_DIR [BASE_BUILD_DIR]]
#   BUILD_DIR defaults to build. With BASE_BUILD_DIR (a build of another
#   commit) both compilers run on the same files, alternately, in one run,
#   and the ratio of their times is printed.
# Environment: BLOCKS (default "4000 8000 16000 32000"), FIELDS (default
#   "2500 5000 10000 20000"), REPEAT (runs per measurement, the fastest
#   counts; default 5).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
builds=("${1:-$top/build}/bin/tolvane")
if [ $# -ge 2 ]; then builds+=("$2/bin/tolvane"); fi
for bin in "${builds[@]}"; do
  [ -x "$bin" ] || { echo "no $bin; build the tolvane target first" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "the peak memory needs GNU time: apt-get install time" >&2; exit 1; }
blockSizes=${BLOCKS:-4000 8000 16000 32000}
fieldSizes=${FIELDS:-2500 5000 10000 20000}
repeat=${REPEAT:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declarations() {  # declarations N > FILE
  awk -v shape=declarations -v blocks="$1" -v comments=1 -f "$top/bench/shapes.awk"
}

fields() {  # fields N > FILE
  awk -v n="$1" 'BEGIN {
    print "program bench(output);"
    print "type"
    for (r = 0; r < 4; r++) {
      printf "  wide%d = record\n", r
      for (i = 0; i < n; i++) printf "    f%06d: char;\n", i
      print "  end;"
    }
    print "var w0: wide0; w1: wide1; w2: wide2; w3: wide3;"
    print "begin"
    print "end."
  }'
}

# measure COMPILER FILE: the fastest of $repeat runs in seconds, and the
# largest peak resident size in KiB, as "SECONDS KIB".
measure() {
  local best="" peak=0 t0 t1 kib r
  for ((r = 0; r < repeat; r++)); do
    t0=$(date +%s%N)
    /usr/bin/time -f %M -o "$work/rss" "$1" "$2" >/dev/null 2>&1 || {
      echo "$1 failed on $2" >&2
      exit 1
    }
    t1=$(date +%s%N)
    kib=$(tail -1 "$work/rss")
    if ((kib > peak)); then peak=$kib; fi
    if [ -z "$best" ] || ((t1 - t0 < best)); then best=$((t1 - t0)); fi
  done
  echo "$(awk -v ns="$best" 'BEGIN { printf "%.4f", ns / 1e9 }') $peak"
}

# table TITLE UNIT PER GENERATOR SIZES...: one line per size N, whose program
# holds PER x N units, every compiler on the same file; then how much the time
# per unit grew from the first size to the last. The time per unit leaves out
# each compiler's start-up, the time of the empty program.
table() {
  local title=$1 unit=$2 per=$3 generate=$4
  shift 4
  echo "$title"
  local header
  header=$(printf "%8s %10s" "$unit" "source MB")
  for b in "${builds[@]}"; do header+=$(printf " | %9s %11s %8s" "ms" "us/$unit" "peak MB"); done
  if [ ${#builds[@]} -eq 2 ]; then header+=$(printf " | %10s" "base/this"); fi
  echo "$header"
  local first=() last=() n line i m perUnit
  for n in "$@"; do
    "$generate" "$n" > "$work/bench.pas"
    line=$(awk -v n="$n" -v b="$(stat -c %s "$work/bench.pas")" 'BEGIN { printf "%8d %10.1f", n, b / 1e6 }')
    local secs=()
    # Alternate the compilers so that both see the same state of a busy machine.
    for i in "${!builds[@]}"; do
      m=$(measure "${builds[i]}" "$work/bench.pas")
      secs[i]=${m% *}
      perUnit=$(awk -v s="${m% *}" -v e="${startup[i]}" -v n="$((n * per))" 'BEGIN { print (s - e) / n }')
      line+=$(awk -v s="${m% *}" -v u="$perUnit" -v k="${m#* }" \
        'BEGIN { printf " | %9.1f %11.2f %8.1f", s * 1e3, u * 1e6, k / 1024 }')
      [ ${#first[@]} -gt "$i" ] || first[i]=$perUnit
      last[i]=$perUnit
    done
    if [ ${#builds[@]} -eq 2 ]; then
      line+=$(awk -v a="${secs[0]}" -v b="${secs[1]}" 'BEGIN { printf " | %9.2fx", b / a }')
    fi
    echo "$line"
  done
  line="time per $unit, last size against first:"
  for i in "${!builds[@]}"; do
    line+=$(awk -v a="${first[i]}" -v z="${last[i]}" -v w="$([ "$i" -eq 0 ] && echo this || echo base)" \
      'BEGIN { printf " %s %.2fx", w, z / a }')
  done
  echo "$line"
  echo
}

echo "compiler: ${builds[0]}${builds[1]:+   base: ${builds[1]}}   (fastest of $repeat runs)"
printf 'program bench(output);\nbegin\nend.\n' > "$work/empty.pas"
startup=()
line="start-up (the empty program):"
for i in "${!builds[@]}"; do
  m=$(measure "${builds[i]}" "$work/empty.pas")
  startup[i]=${m% *}
  line+=$(awk -v s="${m% *}" -v k="${m#* }" 'BEGIN { printf " %.1f ms, %.1f MB peak;", s * 1e3, k / 1024 }')
done
echo "${line%;}"
echo
# shellcheck disable=SC2086
table "declarations: N blocks of constants, types, variables and a procedure" block 1 declarations $blockSizes
# shellcheck disable=SC2086
table "fields: four records of N fields each, declared in ascending name order" field 4 fields $fieldSizes

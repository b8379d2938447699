#!/usr/bin/env bash
# Reports the compiler's speed on generated programs of growing size, so that
# a time that grows faster than the input shows. A program of size N has N
# constants of each of three kinds, N record and N pointer types, 2N
# variables and N procedures with parameters and locals; the statement parts
# are empty. All names share the 997 buckets of the symbol table, so the
# chains, and with them each lookup, grow with N.
# usage: bench/compile_bench.sh [BUILD_DIR]   (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
tolvane="${1:-$top/build}/bin/tolvane"
[ -x "$tolvane" ] || { echo "no $tolvane; build the tolvane target first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

program() {  # program BLOCKS > FILE
  local n=$1 i
  echo "program bench(output);"
  echo "const"
  for ((i = 0; i < n; i++)); do echo "  c$i = $((i % 30000)); s$i = 'text $i'; r$i = $i.5;"; done
  echo "type"
  for ((i = 0; i < n; i++)); do
    echo "  t$i = record a$i, b$i: integer; case k: boolean of true: (x: real); false: (y: char) end;"
    echo "  p$i = ^t$i;"
  done
  echo "var"
  for ((i = 0; i < n; i++)); do echo "  v$i: t$i; w$i: array [1..10] of p$i;"; done
  for ((i = 0; i < n; i++)); do
    cat <<PAS
procedure q$i(var a: t$i; b: integer; c: string);
var l1, l2: integer; l3: real;
begin
end;
{ a comment that the scanner skips over, long enough to count for something }
PAS
  done
  echo "begin"
  echo "end."
}

now() { date +%s.%N; }
for blocks in 2000 4000 8000; do
  program $blocks > "$work/bench.pas"
  bytes=$(stat -c %s "$work/bench.pas")
  t0=$(now)
  "$tolvane" "$work/bench.pas" 2>"$work/messages"
  t1=$(now)
  lines=$(wc -l < "$work/bench.asm")
  awk -v n="$blocks" -v b="$bytes" -v l="$lines" -v a="$t0" -v z="$t1" 'BEGIN {
    s = z - a; printf "N = %5d: %9d source bytes, %8d assembler lines in %.3f s (%.1f MB/s)\n", n, b, l, s, b / s / 1e6 }'
done

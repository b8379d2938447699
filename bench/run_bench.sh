#!/usr/bin/env bash
# Reports tolvane-run's speed: emulated instructions per second on a
# CPU-bound program, and the start-up time of a program that only exits.
# usage: bench/run_bench.sh [BUILD_DIR]   (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
run="${1:-$top/build}/bin/tolvane-run"
[ -x "$run" ] || { echo "no $run; build the tolvane-run target first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 2000 outer rounds of an inner loop of 65536 rounds of 4 instructions
# (add, xor, adc, loop), plus the outer loop's 3: the count is exact.
outer=2000
cat > "$work/cpu.asm" <<ASM
        org 100h
        mov bx, $outer
outer:  xor cx, cx
inner:  add ax, cx
        xor dx, ax
        adc si, dx
        loop inner
        dec bx
        jnz outer
        mov ax, 4C00h
        int 21h
ASM
printf 'org 100h\nmov ax, 4C00h\nint 21h\n' > "$work/exit.asm"
nasm -f bin "$work/cpu.asm" -o "$work/CPU.COM"
nasm -f bin "$work/exit.asm" -o "$work/EXIT.COM"

instructions=$((1 + outer * (1 + 65536 * 4 + 2) + 2))
now() { date +%s.%N; }
t0=$(now); "$run" --max-seconds=0 "$work/CPU.COM"; t1=$(now)
awk -v n="$instructions" -v a="$t0" -v b="$t1" 'BEGIN {
  s = b - a; printf "cpu-bound: %d instructions in %.3f s: %.1f million instructions/s\n", n, s, n / s / 1e6 }'

runs=50
t0=$(now)
for _ in $(seq $runs); do "$run" "$work/EXIT.COM"; done
t1=$(now)
awk -v n="$runs" -v a="$t0" -v b="$t1" 'BEGIN { printf "start-up: %.2f ms per run (%d runs)\n", (b - a) / n * 1000, n }'

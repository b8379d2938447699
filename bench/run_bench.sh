#!/usr/bin/env bash
# Reports tolvane-run's speed: emulated instructions per second on a
# CPU-bound program, and the start-up time of a program that only exits;
# then the CPU-bound programs of bench/run (NASM sources, and Pascal ones
# built with the build's tolvane-build) side by side on tolvane-run and on
# DOSBox (core=dynamic, cycles=max) when it is
# installed: seconds from start to exit and peak memory of each.
# usage: bench/run_bench.sh [BUILD_DIR]   (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
run="${1:-$top/build}/bin/tolvane-run"
build="${1:-$top/build}/bin/tolvane-build"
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

cat > "$work/dosbox.conf" <<CONF
[cpu]
core=dynamic
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
CONF
# dosbox.sh PROGRAM.COM: runs it in DOSBox without a window or sound.
cat > "$work/dosbox.sh" <<SH
#!/usr/bin/env bash
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy dosbox -conf "$work/dosbox.conf" -c "mount c $work" -c "c:" \\
  -c "\$1" -c "exit" >/dev/null 2>&1
SH
chmod +x "$work/dosbox.sh"
have_dosbox=$(command -v dosbox >/dev/null && echo yes || echo no)

runs=50
startup() {
  local t0 t1
  t0=$(now)
  for _ in $(seq "$2"); do "${@:3}"; done
  t1=$(now)
  awk -v n="$2" -v a="$t0" -v b="$t1" -v w="$1" 'BEGIN { printf "start-up (%s): %.2f ms per run (%d runs)\n", w, (b - a) / n * 1000, n }'
}
startup "tolvane-run" $runs "$run" "$work/EXIT.COM"
[ "$have_dosbox" = yes ] && startup "DOSBox" 3 "$work/dosbox.sh" EXIT.COM

# "seconds peak-KiB" of one run
measure() { /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null && cat "$work/time"; }
printf '\n%-8s %18s %18s %14s\n' program "own s (MiB)" "DOSBox s (MiB)" "DOSBox/own"
for name in sieve qsort calls strings real; do
  upper=$(echo "$name" | tr a-z A-Z)
  if [ -f "$top/bench/run/$name.pas" ]; then
    program=$upper.EXE
    "$build" "$top/bench/run/$name.pas" --out-dir "$work" -o "$work/$program"
  else
    program=$upper.COM
    nasm -f bin "$top/bench/run/$name.asm" -o "$work/$program"
  fi
  read -r so mo < <(measure "$run" --max-seconds=0 "$work/$program")
  sd=-; md=0
  [ "$have_dosbox" = yes ] && read -r sd md < <(measure "$work/dosbox.sh" "$program")
  awk -v p="$name" -v so="$so" -v mo="$mo" -v sd="$sd" -v md="$md" 'BEGIN {
    d = sd == "-" ? "-" : sprintf("%.2f (%.0f)", sd, md / 1024)
    r = sd == "-" ? "-" : sprintf("%.1fx", sd / so)
    printf "%-8s %18s %18s %14s\n", p, sprintf("%.2f (%.0f)", so, mo / 1024), d, r }'
done

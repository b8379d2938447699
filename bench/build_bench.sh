#!/usr/bin/env bash
# Times tolvane-build in make mode on a program of UNITS units (bench/shapes.awk:
# unit K uses unit K-1 in its interface and calls its routines), warm, with
# Free Pascal's own make (`fpc -Mtp -s -Aas`, no -B: it compiles only what
# is out of date) side by side in the same rounds:
#   nothing changed     every module is up to date;
#   one unit changed    a routine's body in the implementation of the middle
#                       unit changes (its interface stays the same); prints
#                       which modules tolvane-build compiled again.
# Each figure is the fastest of REPEAT alternating rounds.
# usage: bench/build_bench.sh [BUILD_DIR]   (default: build)
# Environment: UNITS (default 20), UNITLINES (default 150), REPEAT (default 7).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$(cd "${1:-$top/build}" && pwd)/bin/tolvane-build"
[ -x "$build" ] || { echo "no $build; build the tolvane-build target first" >&2; exit 1; }
units=${UNITS:-20}
unitLines=${UNITLINES:-150}
repeat=${REPEAT:-7}
fpc=$(command -v fpc || true)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$work/src
mkdir -p "$src/fpc"
for ((k = 0; k < units; k++)); do
  awk -v lines="$unitLines" -v shape=unit -v unit="$k" -f "$top/bench/shapes.awk" >"$src/u$k.pas"
done
awk -v units="$units" -v shape=units -f "$top/bench/shapes.awk" >"$src/units.pas"
middle=u$((units / 2))

# timed NAME COMMAND...: runs it in $src (it must succeed), keeps the
# fastest microseconds in best[NAME] and its output in $work/log.
declare -A best
timed() {
  local name=$1 t0 t1
  shift
  t0=${EPOCHREALTIME/[.,]/}
  (cd "$src" && "$@") >"$work/log" 2>&1 || { echo "failed: $*" >&2; cat "$work/log" >&2; exit 1; }
  t1=${EPOCHREALTIME/[.,]/}
  if [ -z "${best[$name]:-}" ] || ((t1 - t0 < best[$name])); then best[$name]=$((t1 - t0)); fi
}
ours=("$build" -v units.pas --out-dir obj)
theirs=("$fpc" -Mtp -s -Aas -FEfpc units.pas)
# change: a new body for the first routine of the middle unit, so that its
# source is newer than every object and differs from the last round's.
change() { sed -i "0,/ div [0-9]*;/s// div $((2 + $1 % 2));/" "$src/$middle.pas"; }

timed cold "${ours[@]}"
[ -z "$fpc" ] || timed fpc-cold "${theirs[@]}"
rebuilt=""
for ((r = 0; r < repeat; r++)); do
  timed unchanged "${ours[@]}"
  grep -q ' -O' "$work/log" && { echo "nothing changed, yet tolvane-build compiled:" >&2; cat "$work/log" >&2; exit 1; }
  [ -z "$fpc" ] || timed fpc-unchanged "${theirs[@]}"
  change "$r"
  timed changed "${ours[@]}"
  rebuilt=$(sed -n 's/.* -O[^ ]*\/\([^/ ]*\)\.asm .*/\1/p' "$work/log" | tr '\n' ' ')
  [ -z "$fpc" ] || timed fpc-changed "${theirs[@]}"
done

ms() { awk -v us="${best[$1]:-0}" 'BEGIN { printf "%.1f", us / 1e3 }'; }
ratio() { [ -z "$fpc" ] && echo "-" || awk -v a="${best[$1]}" -v b="${best[$2]}" 'BEGIN { printf "%.2f", b / a }'; }
echo "tolvane-build make mode, $units units of about $unitLines lines and a program; fastest of $repeat rounds"
printf "%-16s %12s %10s %12s\n" "" "tolvane ms" "fpc ms" "fpc/tolvane"
printf "%-16s %12s %10s %12s\n" cold "$(ms cold)" "$(ms fpc-cold)" "$(ratio cold fpc-cold)"
printf "%-16s %12s %10s %12s\n" "nothing changed" "$(ms unchanged)" "$(ms fpc-unchanged)" "$(ratio unchanged fpc-unchanged)"
printf "%-16s %12s %10s %12s\n" "one unit changed" "$(ms changed)" "$(ms fpc-changed)" "$(ratio changed fpc-changed)"
echo "the implementation of $middle changed; compiled again: $rebuilt($(echo "$rebuilt" | wc -w) modules)"

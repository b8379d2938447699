#!/usr/bin/env bash
# Measures tolvane-asm and tolvane-link side by side with reference tools
# written in C, on two inputs:
#   compiled code  a generated module of about LINES lines of the kind the
#                  compiler writes (bench/asm_source.sh), and a one-routine
#                  module it calls, linked together;
#   runtime        the runtime library's sources (src/runtime/*.asm), each
#                  assembled by its own run of the tool, one after another,
#                  and linked with a small compiled program.
# References, each skipped when it is not given or not installed: JWasm
# (JWASM_BIN=PATH, a MASM-compatible assembler), JWlink (JWLINK_BIN=PATH, an
# OMF linker; it links tolvane-asm's objects, so that only the linker
# differs) and NASM (the generated code in its own syntax, `nasm -f obj`).
# (JWasm takes the variable JWASM for options of its own, hence _BIN.)
# With BASE_BUILD_DIR also the tolvane-asm of that build, whose objects must be
# the same. Each figure is the best wall time of REPEAT alternating rounds;
# peak memory (GNU time's maximum resident set size, where /usr/bin/time
# exists) for the compiled code.
# usage: [LINES=300000] [REPEAT=5] [JWASM_BIN=PATH] [JWLINK_BIN=PATH]
#        bench/asm_bench.sh [BUILD_DIR [BASE_BUILD_DIR]]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin="$(cd "${1:-$top/build}" && pwd)/bin"
base="${2:+$(cd "$2" && pwd)/bin/tolvane-asm}"
lines=${LINES:-300000}
rounds=${REPEAT:-5}
for tool in "$bin/tolvane" "$bin/tolvane-asm" "$bin/tolvane-link" $base; do
  [ -x "$tool" ] || { echo "no $tool; build it first" >&2; exit 1; }
done
jwasm=${JWASM_BIN:-}
jwlink=${JWLINK_BIN:-}
[ -z "$jwasm" ] || [ -x "$jwasm" ] || { echo "asm_bench.sh: no JWasm at $jwasm; skipped" >&2; jwasm=; }
[ -z "$jwlink" ] || [ -x "$jwlink" ] || { echo "asm_bench.sh: no JWlink at $jwlink; skipped" >&2; jwlink=; }
nasm=$(command -v nasm || true)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/rt" "$work/rt-base" "$work/rt-jwasm"

bash "$top/bench/asm_source.sh" "$lines" masm > "$work/gen.asm"
[ -z "$nasm" ] || bash "$top/bench/asm_source.sh" "$lines" nasm > "$work/gen.nasm"
# The external routine the generated code calls, for the link.
printf '_TEXT\tsegment\tbyte public '\''CODE'\''\n\tpublic\t_RTLCALL\n_RTLCALL:\tretf\n_TEXT\tends\n\tend\n' \
  > "$work/rtl.asm"
"$bin/tolvane-asm" "$work/rtl.asm"
# The program linked with the runtime library's objects.
printf 'program hello(output);\nbegin\n  writeln('\''hello'\'')\nend.\n' > "$work/hello.pas"
(cd "$work" && cp "$top/src/runtime/TOLVANE.INI" . && "$bin/tolvane" hello.pas > /dev/null && "$bin/tolvane-asm" hello.asm)
runtime=("$top"/src/runtime/*.asm)

# asmRuntime TOOL DIR: assembles every runtime source with TOOL into DIR.
asmRuntime() {
  local f
  for f in "${runtime[@]}"; do "$1" -o "$2/$(basename "$f" .asm).obj" "$f"; done
}
jwasmRuntime() {
  local f
  for f in "${runtime[@]}"; do "$jwasm" -q -Fo"$work/rt-jwasm/$(basename "$f" .asm).obj" "$f"; done
}
# JWlink's lists of objects: one argument, the names separated by commas.
genObjects="$work/gen.obj,$work/rtl.obj"
rtObjects=$(IFS=,; echo "$work/hello.obj,${runtime[*]}" | sed "s|$top/src/runtime/\([a-z]*\)\.asm|$work/rt/\1.obj|g")

# run NAME COMMAND...: one timed run; keeps the best time and the peak memory.
declare -A best memory
run() {
  local name=$1 t0 t1
  shift
  t0=$EPOCHREALTIME
  if [ -x /usr/bin/time ] && [ "$(type -t "$1")" = file ]; then
    /usr/bin/time -f %M -o "$work/mem" "$@" > /dev/null
    memory[$name]="peak $(cat "$work/mem") KiB"
  else
    "$@" > /dev/null
    memory[$name]=""
  fi
  t1=$EPOCHREALTIME
  best[$name]=$(awk -v a="$t0" -v b="$t1" -v old="${best[$name]:-}" 'BEGIN {
    s = b - a; if (old != "" && old + 0 < s) s = old; printf "%.4f", s }')
}

for ((r = 0; r < rounds; r++)); do
  run tolvane-asm "$bin/tolvane-asm" -o "$work/gen.obj" "$work/gen.asm"
  [ -z "$jwasm" ] || run jwasm "$jwasm" -q -Fo"$work/gen-jwasm.obj" "$work/gen.asm"
  [ -z "$nasm" ] || run nasm "$nasm" -f obj -o "$work/gen.o" "$work/gen.nasm"
  [ -z "$base" ] || run base "$base" -o "$work/base.obj" "$work/gen.asm"
  run tolvane-link "$bin/tolvane-link" -o "$work/gen.exe" "$work/gen.obj" "$work/rtl.obj"
  [ -z "$jwlink" ] || run jwlink "$jwlink" format dos file "$genObjects" name "$work/gen-jwlink.exe" op quiet
  run rt:tolvane-asm asmRuntime "$bin/tolvane-asm" "$work/rt"
  [ -z "$jwasm" ] || run rt:jwasm jwasmRuntime
  [ -z "$base" ] || run rt:base asmRuntime "$base" "$work/rt-base"
  run rt:tolvane-link "$bin/tolvane-link" -o "$work/hello.exe" "$work/hello.obj" "$work"/rt/*.obj
  [ -z "$jwlink" ] || run rt:jwlink "$jwlink" format dos file "$rtObjects" name "$work/hello-jwlink.exe" op quiet
done

ratio() { awk -v what="$1" -v x="${best[$2]}" -v y="${best[$3]}" -v note="$4" 'BEGIN { printf "  %s: %.2f (%s)\n", what, x / y, note }'; }
show() {
  local name
  for name in "$@"; do
    [ -z "${best[$name]:-}" ] || printf '  %-18s %8.4f s  %s\n' "$name" "${best[$name]}" "${memory[$name]}"
  done
}
echo "compiled code: $(wc -l < "$work/gen.asm") lines, $(wc -c < "$work/gen.asm") bytes; best of $rounds rounds:"
show tolvane-asm jwasm nasm base tolvane-link jwlink
[ -z "$jwasm" ] || ratio "tolvane-asm / jwasm" tolvane-asm jwasm "below 1: tolvane-asm is faster"
[ -z "$nasm" ] || ratio "tolvane-asm / nasm" tolvane-asm nasm "below 1: tolvane-asm is faster"
[ -z "$jwlink" ] || ratio "tolvane-link / jwlink" tolvane-link jwlink "below 1: tolvane-link is faster"
[ -z "$base" ] || ratio "base / tolvane-asm" base tolvane-asm "the speed-up"
[ -z "$base" ] || cmp -s "$work/gen.obj" "$work/base.obj" || echo "  the objects of the two builds differ"
echo "runtime: ${#runtime[@]} sources, $(cat "${runtime[@]}" | wc -l) lines, one run each; linked with a program of one writeln:"
show rt:tolvane-asm rt:jwasm rt:base rt:tolvane-link rt:jwlink
[ -z "$jwasm" ] || ratio "tolvane-asm / jwasm" rt:tolvane-asm rt:jwasm "below 1: tolvane-asm is faster"
[ -z "$jwlink" ] || ratio "tolvane-link / jwlink" rt:tolvane-link rt:jwlink "below 1: tolvane-link is faster"
[ -z "$base" ] || ratio "base / tolvane-asm" rt:base rt:tolvane-asm "the speed-up"
[ -z "$base" ] || diff -rq "$work/rt" "$work/rt-base" > /dev/null || echo "  the runtime objects of the two builds differ"

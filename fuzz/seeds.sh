#!/usr/bin/env bash
# Seed corpora of the harnesses, from the tests' files: fuzz/seeds.sh ROOT
# BUILD SEEDS (scripts/fuzz.sh calls it after the fuzz build, whose tools
# assemble, link and compile the seeds that are objects or programs).
set -euo pipefail
root=$1 out=$2 seeds=$3
bin=$out/bin
sep='@@FILE@@'
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

put() {  # put HARNESS NAME < bytes
  [ -d "$seeds/$1" ] && cat >"$seeds/$1/$2" || cat >/dev/null
}
join_files() {  # the files, separated as fuzz/files.h separates sections
  local first=1
  for f in "$@"; do
    [ $first -eq 1 ] || printf '%s' "$sep"
    first=0
    cat "$f"
  done
}

# The compiler: the golden programs and units, the examples; its message
# table; its initialisation files and unit interfaces.
for f in "$root"/tests/golden/*.pas "$root"/examples/*.pas; do put compile_source "$(basename "$f")" <"$f"; done
put compile_messages tolvane.err <"$root/src/diagnostics/tolvane.err"
for f in "$root"/src/runtime/TOLVANE.INI "$root"/tests/golden/*.INI "$root"/tests/golden/{UTIL,GEO,INNER,OUTER}.pas; do
  put compile_ini "$(basename "$f")-$(basename "$(dirname "$f")")" <"$f"
done

# tolvane-asm: the runtime library, the tests' programs, the compiler's golden output.
asm_sources=("$root"/src/runtime/*.asm "$root"/tools/tests/programs/*.asm "$root"/tests/golden/*.asm)
for f in "${asm_sources[@]}"; do put asm_source "$(basename "$f")" <"$f"; done
# scripts/fuzz.sh gives asm_source inputs of at most 1 KiB, so a longer
# source is cut to its start; its lines further on are seeds too, in pieces
# of at most 1 KiB, each after the source's lines up to its first segment.
pieceBytes=1024
for f in "${asm_sources[@]}"; do
  [ "$(wc -c <"$f")" -gt "$pieceBytes" ] || continue
  rm -f "$tmp"/piece.*
  LC_ALL=C awk -v out="$tmp/piece" -v limit="$pieceBytes" '
    function flush() { if (body != "") { n++; printf "%s%s", head, body > (out "." n); close(out "." n) }; body = "" }
    !opened { head = head $0 "\n"; if (tolower($0) ~ /segment/) opened = 1; if (length(head) > limit / 2) { head = ""; opened = 1 }; next }
    { if (length(head) + length(body) + length($0) + 1 > limit) flush(); body = body $0 "\n" }
    END { flush() }' "$f"
  for p in "$tmp"/piece.*; do
    [ -e "$p" ] && put asm_source "$(basename "$f" .asm).piece${p##*.}.asm" <"$p"
  done
done

# tolvane-link and tolvane-lib: the objects of those sources, alone, a
# program with the runtime's objects, and a program with the runtime library.
objects=()
for f in "${asm_sources[@]}"; do
  o=$tmp/$(basename "$(dirname "$f")")-$(basename "$f" .asm).obj
  if "$bin/tolvane-asm" -o "$o" "$f" >/dev/null 2>&1; then objects+=("$o"); fi
done
for o in "${objects[@]}"; do put link_objects "$(basename "$o")" <"$o"; done
runtime=("$tmp"/runtime-*.obj)
for p in "$tmp"/programs-*.obj; do
  join_files "$p" "${runtime[@]}" | put link_objects "$(basename "$p")-runtime"
  join_files "$p" "$bin/TOLVANE.LIB" | put link_objects "$(basename "$p")-lib"
done
put link_objects TOLVANE.LIB <"$bin/TOLVANE.LIB"
join_files "${runtime[@]}" | put lib_objects runtime
for p in "$tmp"/programs-*.obj; do join_files "$p" "${runtime[@]:0:3}" | put lib_objects "$(basename "$p")"; done

# tolvane-run: the runner tests' programs, compiled examples linked with the
# runtime, the toolchain tests' programs, and the smallest .COM (exit 0).
for f in "$root"/tools/run/tests/programs/*.asm; do
  nasm -f bin -I "$root/tools/run/tests/programs/" -o "$tmp/run.bin" "$f" 2>/dev/null &&
    put run_program "$(basename "$f" .asm)" <"$tmp/run.bin"
done
for p in "$tmp"/programs-*.obj; do
  "$bin/tolvane-link" -o "$tmp/p.exe" "$p" "$bin/TOLVANE.LIB" >/dev/null 2>&1 &&
    put run_program "$(basename "$p" .obj).exe" <"$tmp/p.exe"
done
for f in "$root"/examples/*.pas "$root"/tests/golden/results.pas; do
  cp "$f" "$tmp/prog.pas"
  (cd "$tmp" && "$bin/tolvane" prog >/dev/null 2>&1 && "$bin/tolvane-asm" prog.asm >/dev/null 2>&1 &&
    "$bin/tolvane-link" -o prog.exe prog.obj "$bin/TOLVANE.LIB" >/dev/null 2>&1) &&
    put run_program "$(basename "$f" .pas).exe" <"$tmp/prog.exe"
done
printf '\xb8\x00\x4c\xcd\x21' | put run_program exit.com

# tolvane-build: command lines with a program, and a program with its units.
for f in "$root"/examples/*.pas "$root"/tests/golden/{empty,types,decls}.pas; do
  { printf 'P.PAS%s' "$sep"; cat "$f"; } | put build_project "$(basename "$f")"
done
{ printf -- '-D\n-G\n-o\nOUT.EXE\n--run\nP\n--\nA\nB%s' "$sep"; cat "$root/tests/golden/usesu.pas"
  printf '%sUTIL.pas\n' "$sep"; cat "$root/tests/golden/UTIL.pas"; } | put build_project usesu
{ printf -- '-v\n--out-dir\nOUT\nP.PAS%s' "$sep"; cat "$root/tests/golden/usenest.pas"
  for u in OUTER INNER; do printf '%s%s.pas\n' "$sep" "$u"; cat "$root/tests/golden/$u.pas"; done; } |
  put build_project usenest
{ printf 'P.PAS%sprogram p;\n{$I part.inc}\nbegin end.\n%spart.inc\nconst k = 1;\n' "$sep" "$sep"; } |
  put build_project include

#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ (clang, ASan + UBSan) into
# build-fuzz/ and runs every harness for SECONDS_PER_HARNESS seconds
# (default 60; FUZZ_SECONDS_NAME=S for harness NAME), FUZZ_JOBS harnesses at
# a time (default 2). A harness runs in FUZZ_WORKERS processes (default 1;
# FUZZ_WORKERS_NAME=N for harness NAME), one core each, which share its
# corpus. Seed corpora are made from the
# tests' files; what a harness finds is kept in its corpus,
# build-fuzz/corpus/NAME, for the next run. A crash, a leak, a sanitizer
# report or a hang (an input running over 10 s) fails the script and leaves
# the input in build-fuzz/findings/; with FUZZ_KEEP_GOING=1 the harness goes
# on fuzzing after a finding (for long runs). FUZZ_ONLY="name ..." runs only
# those harnesses. At the end a table gives for each harness the inputs of
# all its workers and sessions, the wall time, the edges reached and the
# findings.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
jobs=${FUZZ_JOBS:-2}
out=$root/build-fuzz
harnesses=(compile_source compile_messages compile_ini asm_source link_objects lib_objects run_program build_project)
[ -n "${FUZZ_ONLY:-}" ] && read -r -a harnesses <<<"$FUZZ_ONLY"

# clang and libFuzzer's runtime (scripts/setup.sh installs them).
if ! command -v clang++ >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-dev 2>/dev/null | grep -q 'install ok installed'; then
  bash scripts/setup.sh
fi

echo "== fuzz build"
if [ ! -f "$out/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DTOLVANE_FUZZ=ON -DTOLVANE_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" >/dev/null
fi
cmake --build "$out" -j "$(nproc)" --target fuzzers tolvane tolvane-asm tolvane-link tolvane-lib tolvane_runtime

echo "== seed corpora"
seeds=$out/seeds
rm -rf "$seeds"
for h in "${harnesses[@]}"; do mkdir -p "$seeds/$h"; done
mkdir -p "$out/findings" "$out/logs"
bash fuzz/seeds.sh "$root" "$out" "$seeds"

# Each worker runs in a directory of its own, on tmpfs where there is one:
# a copy of the harness's executable (the compiler finds its message table
# and TOLVANE.INI beside it, and compile_messages and compile_ini rewrite
# them for every input) with its scratch files.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=$(mktemp -d /dev/shm/tolvane-fuzz.XXXXXX)
else mkdir -p "$out/scratch" && scratch=$(mktemp -d "$out/scratch/run.XXXXXX"); fi
trap 'rm -rf "$scratch"' EXIT

# The inputs of one process before the next one starts (it loads the corpus
# again): the compiler's heap stays flat from input to input, a new process
# now and then bounds what a slow growth would do all the same.
sessionInputs() {
  case $1 in
    compile_*) echo 500000 ;;
    run_program) echo 200000 ;;
    *) echo -1 ;;
  esac
}

workersOf() {  # workersOf NAME
  local var=FUZZ_WORKERS_$1
  echo "${!var:-${FUZZ_WORKERS:-1}}"
}

# The longest input a harness is given (libFuzzer's -max_len; by default
# that is the longest of the corpus). An assembler input's cost grows with
# its lines, and the seeds of asm_source are up to 10 KB, a whole module of
# the runtime library: inputs of at most 1 KB (about 40 lines) run 1.7 times
# as fast as inputs of up to 4 KB and still hold macros, conditionals,
# includes and any instruction.
maxLenOf() {
  case $1 in
    asm_source) echo 1024 ;;
    *) echo "" ;;
  esac
}

secondsOf() {  # secondsOf NAME: FUZZ_SECONDS_NAME, else SECONDS_PER_HARNESS
  local var=FUZZ_SECONDS_$1
  echo "${!var:-$seconds}"
}

run_worker() {  # run_worker NAME W: sessions of the harness until the time is up
  local h=$1 w=$2 dict
  case $h in
    compile_source | compile_ini | build_project) dict=pascal ;;
    compile_messages) dict=messages ;;
    asm_source) dict=asm ;;
    link_objects | lib_objects) dict=omf ;;
    *) dict="" ;;
  esac
  local options=(-runs="$(sessionInputs "$h")" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 -print_final_stats=1
    -artifact_prefix="$out/findings/$h-")
  [ -n "$dict" ] && options+=(-dict="$root/fuzz/$dict.dict")
  local maxLen asan=${ASAN_OPTIONS:-}
  maxLen=$(maxLenOf "$h")
  [ -n "$maxLen" ] && options+=(-max_len="$maxLen")
  # tolvane-asm allocates for every token and operand, and ASan recorded the
  # stack of each allocation and free (an eighth of asm_source's time); a
  # report still names the faulting access, and running the finding again
  # without this option shows where its memory came from.
  [ "$h" = asm_source ] && asan=${asan:+$asan:}malloc_context_size=0
  # Workers of one harness see each other's finds every 30 s.
  [ "$(workersOf "$h")" -gt 1 ] && options+=(-reload=30) || options+=(-reload=0)
  local dir=$scratch/$h.$w log=$out/logs/$h.$w.log
  mkdir -p "$dir"
  cp "$out/fuzz/$h/fuzz_$h" "$dir/"
  : >"$log"
  local end=$((SECONDS + $(secondsOf "$h"))) left failed=0
  while left=$((end - SECONDS)) && [ "$left" -gt 0 ]; do
    ASAN_OPTIONS=$asan "$dir/fuzz_$h" -max_total_time="$left" "${options[@]}" "$out/corpus/$h" "$seeds/$h" </dev/null >>"$log" 2>&1 &&
      continue
    failed=1
    [ -n "${FUZZ_KEEP_GOING:-}" ] || break
  done
  rm -rf "$dir"
  return $failed
}

run_one() {  # run_one NAME: its workers; fails when one of them did
  local h=$1 pids=() w failed=0 start=$SECONDS
  mkdir -p "$out/corpus/$h"
  rm -f "$out/logs/$h".*.log
  for ((w = 1; w <= $(workersOf "$h"); w++)); do
    run_worker "$h" "$w" &
    pids+=($!)
  done
  for w in "${pids[@]}"; do wait "$w" || failed=1; done
  echo $((SECONDS - start)) >"$out/logs/$h.seconds"
  return $failed
}

echo "== fuzzing: ${#harnesses[@]} harnesses, ${seconds} s each, $jobs at a time"
failed=()
running=()
names=()
for h in "${harnesses[@]}"; do
  run_one "$h" &
  running+=($!)
  names+=("$h")
  if [ ${#running[@]} -ge "$jobs" ] || [ "$h" = "${harnesses[-1]}" ]; then
    for i in "${!running[@]}"; do
      if ! wait "${running[$i]}"; then failed+=("${names[$i]}"); fi
    done
    running=()
    names=()
  fi
done

printf '%-18s %7s %12s %8s %16s %8s\n' harness workers inputs seconds "edges covered" findings
for h in "${harnesses[@]}"; do
  logs=("$out/logs/$h".*.log)
  # inputs (summed), edges reached (the most of any worker), edges in all
  # and finds (units written), from libFuzzer's lines.
  read -r runs cov edges found < <(awk '
    /^stat::number_of_executed_units:/ { runs += $2 }
    match($0, /cov: [0-9]+/) { c = substr($0, RSTART + 5, RLENGTH - 5) + 0; if (c > cov) cov = c }
    /Loaded 1 modules/ && !edges { sub(/.*modules *\(/, ""); edges = $1 }
    /Test unit written/ { found++ }
    END { print runs + 0, cov + 0, edges + 0, found + 0 }' "${logs[@]}")
  printf '%-18s %7s %12s %8s %16s %8s\n' "$h" "${#logs[@]}" "$runs" "$(cat "$out/logs/$h.seconds")" \
    "$cov of $edges" "$found"
done
if [ ${#failed[@]} -gt 0 ]; then
  for h in "${failed[@]}"; do
    echo "== $h failed (build-fuzz/logs/$h.*.log):"
    grep -a -E -A20 'ERROR: |==ERROR|runtime error|Test unit written' "$out/logs/$h".*.log | head -60
  done
  exit 1
fi

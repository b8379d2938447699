#!/usr/bin/env bash
# Random programs against Free Pascal: each seed's program (written by
# tolvane-randprog in both spellings) is built with tolvane-build and run in
# tolvane-run, and compiled with fpc -Mtp and run on the host; the standard
# outputs (line ends compared as LF) and the exit codes must agree.
#
#   scripts/random-programs.sh [--build DIR] [--jobs N] [--keep DIR] [--avoid P,...] [--seconds S] FIRST [LAST]
#
# runs the seeds FIRST..LAST (default: FIRST only), N at a time (default:
# the number of processors); a program that runs longer than S seconds
# (default 3; they take milliseconds) is stopped (tolvane-run's exit code
# 121, timeout's 124). Every seed whose two programs disagree is kept
# in KEEP/seed-S (default: random-failures/ in the current directory): the
# two spellings (tolvane/, fpc/), both outputs (tolvane.out, fpc.out), the
# messages of the build (tolvane.err, fpc.err) and both exit codes
# (codes); the report of such a seed names in [...] the patterns of known
# faults that its program holds. --avoid leaves out named patterns of known
# faults, for diagnosis (tolvane-randprog lists them). The last line counts
# the programs that agree; the exit code is 0 when all of them do, 77 when
# there is no fpc.
set -euo pipefail

build=build
jobs=$(nproc)
keep=random-failures
avoid=""
seconds=3
one=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    --avoid) avoid=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --one) one=1; shift ;;
    *) break ;;
  esac
done
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
  exit 2
fi
if ! command -v fpc >/dev/null; then
  echo "no fpc on PATH: the random programs are not compared" >&2
  exit 77
fi
build=$(cd "$build" && pwd)
mkdir -p "$keep"
keep=$(cd "$keep" && pwd)

# One seed: prints "seed S: agree" or "seed S: VERDICT" and keeps the pair.
run_one() {
  local seed=$1 dir verdict=agree tcode fcode
  dir=$(mktemp -d)
  if ! "$build/tests/tolvane-randprog" "$seed" "$dir" ${avoid:+--avoid "$avoid"} 2>"$dir/gen.err"; then
    echo "seed $seed: generator failed"
    rm -rf "$dir"
    return
  fi
  if (cd "$dir/fpc" && fpc -Mtp -v0 prog.pas >"$dir/fpc.err" 2>&1); then
    set +e
    (cd "$dir/fpc" && timeout "$seconds" ./prog >"$dir/fpc.out" 2>>"$dir/fpc.err")
    fcode=$?
    set -e
  else
    verdict="fpc cannot compile it (a generator fault)"
    fcode=-
  fi
  set +e
  (cd "$dir/tolvane" && "$build/bin/tolvane-build" prog.pas --out-dir obj -o prog.exe >"$dir/tolvane.err" 2>&1)
  tcode=$?
  if [ $tcode -eq 0 ]; then
    (cd "$dir/tolvane" && "$build/bin/tolvane-run" --max-seconds="$seconds" prog.exe >"$dir/tolvane.out" 2>>"$dir/tolvane.err")
    tcode=$?
  elif [ "$verdict" = agree ]; then
    verdict="tolvane-build fails: $(grep -m1 -o 'error: [a-z]* [^ ]*' "$dir/tolvane.err" || echo "exit code $tcode")"
  fi
  set -e
  if [ "$verdict" = agree ]; then
    if ! cmp -s <(tr -d '\r' <"$dir/tolvane.out") "$dir/fpc.out"; then
      verdict="outputs differ"
    elif [ "$tcode" != "$fcode" ]; then
      verdict="exit codes differ"
    fi
  fi
  echo "tolvane $tcode fpc $fcode" >"$dir/codes"
  if [ "$verdict" = agree ]; then
    echo "seed $seed: agree"
  else
    echo "seed $seed: $verdict [$(paste -sd' ' "$dir/patterns")]"
  fi
  if [ "$verdict" != agree ]; then
    rm -rf "$keep/seed-$seed" "$dir/tolvane/obj" "$dir/fpc/prog" "$dir/fpc/"*.o "$dir/fpc/"*.ppu
    mv "$dir" "$keep/seed-$seed"
  else
    rm -rf "$dir"
  fi
}

if [ -n "$one" ]; then
  run_one "$1"
  exit 0
fi

first=$1
last=${2:-$1}
results=$(seq "$first" "$last" |
  xargs -P "$jobs" -I{} bash "$0" --one --build "$build" --keep "$keep" --seconds "$seconds" ${avoid:+--avoid "$avoid"} {})
echo "$results" | sort -t' ' -k2,2n | grep -v ': agree$' || true
total=$(echo "$results" | grep -c '^seed ' || true)
agree=$(echo "$results" | grep -c ': agree$' || true)
echo "$agree of $total programs agree (seeds $first..$last)"
[ "$agree" -eq "$total" ]

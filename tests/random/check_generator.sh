#!/usr/bin/env bash
# The generator's promises to the comparison: a seed gives the same program
# every time, seeds give different programs, the whole generator writes
# every pattern of known faults into some of the first 50 programs, and
# --avoid leaves all of them out.
#   check_generator.sh GENERATOR
set -euo pipefail
gen=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
all=condvalue,bigdisp,nestedparam,longstrarg
"$gen" 7 "$dir/a"
"$gen" 7 "$dir/b"
diff -r "$dir/a" "$dir/b" >/dev/null || { echo "seed 7 gave two different programs"; exit 1; }
"$gen" 8 "$dir/c"
if cmp -s "$dir/a/tolvane/prog.pas" "$dir/c/tolvane/prog.pas"; then echo "seeds 7 and 8 gave the same program"; exit 1; fi
for s in $(seq 1 50); do
  "$gen" "$s" "$dir/full$s"
  "$gen" "$s" "$dir/safe$s" --avoid "$all"
  if [ -s "$dir/safe$s/patterns" ]; then echo "seed $s holds $(paste -sd' ' "$dir/safe$s/patterns") despite --avoid"; exit 1; fi
done
for p in ${all//,/ }; do
  grep -qx "$p" "$dir"/full*/patterns || { echo "no program of seeds 1..50 holds $p"; exit 1; }
done
echo "the generator is reproducible, and --avoid $all leaves every pattern out of seeds 1..50"

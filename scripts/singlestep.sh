#!/usr/bin/env bash
# Runs the whole 8086 single-step suite on tolvane-run's own core and prints
# the counts of each file and the totals.
#
#   bash scripts/singlestep.sh SUITE [BUILD]
#
# SUITE is a copy of https://github.com/SingleStepTests/8086 (version 1; a
# clone, e.g. `git clone https://github.com/SingleStepTests/8086`, with its
# large files): the script reads SUITE/v1/metadata.json and the compressed
# MOO files SUITE/v1_binary/*.MOO.gz. It downloads nothing. BUILD is the
# build tree holding tests/run_singlestep (default: build).
set -euo pipefail
suite=${1:?usage: singlestep.sh SUITE [BUILD]}
build=${2:-build}
tool=$build/tests/run_singlestep
meta=$suite/v1/metadata.json
[[ -x $tool ]] || { echo "singlestep.sh: $tool is not built" >&2; exit 2; }
[[ -f $meta ]] || { echo "singlestep.sh: $meta is missing" >&2; exit 2; }
shopt -s nullglob
files=("$suite"/v1_binary/*.MOO.gz)
(( ${#files[@]} > 0 )) || { echo "singlestep.sh: no MOO files in $suite/v1_binary" >&2; exit 2; }
for f in "${files[@]}"; do
  name=$(basename "$f" .MOO.gz)
  gzip -dc "$f" | "$tool" "$meta" "$name"
done | awk '{ print; p += $2; f += $3; r += $4; s += $5 }
  END { printf "total: %d run, %d passed, %d failed; %d refused by the decoder, %d of the 8087 escapes skipped\n", p + f, p, f, r, s
        exit f > 0 }'

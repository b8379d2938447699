#!/usr/bin/env bash
# Sets up the build and compiles the example program with tolvane.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
example=${1:-examples/hello.pas}
echo "== tolvane $example"
status=0
build/bin/tolvane "$example" || status=$?
echo "tolvane exit code: $status"
exit $status

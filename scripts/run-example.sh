#!/usr/bin/env bash
# Sets up the build, compiles an example program with tolvane, assembles it,
# links it with the runtime library and runs it in the emulated DOS machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
example=${1:-examples/shapes.pas}
bin=$PWD/build/bin
work=$PWD/build/examples   # the .asm, .obj and .exe stay here
mkdir -p "$work"
name=$(basename "${example%.*}")
cp "$example" "$work/$name.pas"
cd "$work"
echo "== tolvane $example"
"$bin/tolvane" "$name.pas"
echo "== tolvane-asm $name.asm"
"$bin/tolvane-asm" "$name.asm"
echo "== tolvane-link $name.obj TOLVANE.LIB"
"$bin/tolvane-link" "$name.obj" "$bin/TOLVANE.LIB"
echo "== tolvane-run $name.exe"
status=0
"$bin/tolvane-run" "$name.exe" || status=$?
echo "exit code: $status"
exit $status

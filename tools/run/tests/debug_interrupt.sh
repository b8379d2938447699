#!/usr/bin/env bash
# Ctrl-C under the debugger: FOREVER.COM loops until SIGINT, which stops it
# (the debugger says so and takes the next command of debug/forever.tdb)
# instead of ending the runner; the script then kills the program (exit
# code 121).
# usage: debug_interrupt.sh TOLVANE-RUN PROGRAMS-DIR
set -euo pipefail
run=$1 programs=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$run" --debug-script="$here/debug/forever.tdb" "$programs/FOREVER.COM" 2>"$work/err" </dev/null &
runner=$!
for _ in $(seq 100); do
  grep -q '^(tdb) continue$' "$work/err" && break
  sleep 0.05
done
sleep 0.2
kill -INT "$runner"
status=0
wait "$runner" || status=$?
grep -qx 'Program received signal SIGINT, Interrupt.' "$work/err" && grep -q '^   0104:010[0-2]:  ' "$work/err" ||
  { cat "$work/err"; exit 1; }
[ "$status" -eq 121 ] || { echo "exit code $status, not 121"; cat "$work/err"; exit 1; }

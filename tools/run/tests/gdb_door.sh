#!/usr/bin/env bash
# Drives Debian's gdb in batch mode against tolvane-run --gdb: each
# gdb/NAME.gdb (PORT stands for the port the runner took) runs against
# NAME.COM, and gdb's transcript, without its warnings about the missing
# executable and the OS ABI, must be gdb/NAME.out; the runner's exit code
# must be the one given.
# usage: gdb_door.sh TOLVANE-RUN PROGRAMS-DIR NAME EXIT-CODE
set -euo pipefail
run=$1 programs=$2 name=$3 code=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$run" --gdb=0 "$programs/${name^^}.COM" 2>"$work/run.err" &
runner=$!
for _ in $(seq 100); do
  grep -q 'waiting for gdb' "$work/run.err" && break
  sleep 0.05
done
port=$(sed -n 's/.*waiting for gdb on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/run.err")
[ -n "$port" ] || { cat "$work/run.err"; exit 1; }
sed "s/PORT/$port/" "$here/gdb/$name.gdb" >"$work/session.gdb"
timeout 30 gdb -batch -nx -x "$work/session.gdb" >"$work/gdb.out" 2>&1 || true
status=0
wait "$runner" || status=$?
grep -v -e '^warning:' -e '^of GDB\.' -e 'determining executable' -e '^$' "$work/gdb.out" >"$work/transcript" || true
diff -u "$here/gdb/$name.out" "$work/transcript"
[ "$status" -eq "$code" ] || { echo "tolvane-run exited with $status, not $code"; exit 1; }

#!/usr/bin/env bash
# Installs what the build needs (Debian packages) and builds tolvane and its
# tools into build/ (and, with --sanitize, a second tree build-asan/ with
# AddressSanitizer and UndefinedBehaviorSanitizer). Safe to run again: it
# installs only what is missing and rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

# clang and libclang-rt-dev (libFuzzer's runtime) are for scripts/fuzz.sh, time for bench/, tmux for the console tests,
# gdb for the test of tolvane-run's GDB door, pandoc makes the man pages from docs/.
packages=(g++ cmake ninja-build libgtest-dev nasm dosbox fp-compiler clang libclang-rt-dev time tmux gdb pandoc)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

jobs=$(nproc)
configure() {  # configure DIR [cmake options...]
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  else
    cmake "$dir" "$@" >/dev/null
  fi
}
build() {  # build DIR [cmake options...]
  configure "$@"
  cmake --build "$1" -j "$jobs"
}

# The release compiler is optimised with a profile of its own runs: a
# compiler built to record them (build-profile/) compiles a generated program
# of statements, one program of each shape of bench/shapes.awk and the golden
# programs, and build/ is compiled with what it recorded (src/CMakeLists.txt).
# The record is made again when the recording compiler or the programs it
# compiles changed (record.key holds their hash), and then build/'s compiler
# is compiled anew: the build does not know that its objects depend on the
# record.
profile=$PWD/build-profile
configure "$profile" -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF -DTOLVANE_PROFILE_GENERATE="$profile/record"
cmake --build "$profile" -j "$jobs" --target tolvane
key=$(cat "$profile/bin/tolvane" bench/statements.awk bench/shapes.awk tests/golden/*.pas | sha256sum)
if [ ! -d "$profile/record" ] || [ "$(cat "$profile/record.key" 2>/dev/null)" != "$key" ]; then
  rm -rf "$profile/record" "$profile/training" "$profile/record.key"
  mkdir -p "$profile/training"
  awk -v lines=6250 -f bench/statements.awk >"$profile/training/statements.pas"
  for shape in declarations expressions calls strings reals; do
    awk -v lines=3000 -v shape=$shape -f bench/shapes.awk >"$profile/training/$shape.pas"
  done
  cp tests/golden/*.pas "$profile/training/"
  for f in "$profile"/training/*.pas; do
    (cd "$profile/training" && "$profile/bin/tolvane" "$(basename "$f")" >/dev/null 2>&1) || true
  done
  echo "$key" >"$profile/record.key"
  [ ! -d build/src ] || find build/src -name '*.o' -delete
fi

build build -DCMAKE_BUILD_TYPE=Release -DTOLVANE_PROFILE_USE="$profile/record"
if [ "${1:-}" = "--sanitize" ]; then
  build build-asan -DCMAKE_BUILD_TYPE=Debug -DTOLVANE_SANITIZE=ON
fi

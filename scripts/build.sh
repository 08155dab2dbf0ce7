#!/usr/bin/env bash
# Configures and builds the three targets: build/lin64, build/lin32, build/win64.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc)}
targets=${VELMORA_TARGETS:-lin64 lin32 win64}
for t in $targets; do
  args=(-S . -B "build/$t" -G Ninja -DCMAKE_BUILD_TYPE=Release)
  case $t in
    lin32) args+=(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-lin32.cmake) ;;
    win64) args+=(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-win64.cmake) ;;
  esac
  [ -f "build/$t/CMakeCache.txt" ] || cmake "${args[@]}" >/dev/null
  echo "== building $t"
  cmake --build "build/$t" -j "$jobs"
done

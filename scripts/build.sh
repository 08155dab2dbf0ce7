#!/usr/bin/env bash
# Configures and builds the three targets (build/lin64, build/lin32,
# build/win64) and the checking builds of lin64: lin64-asan (address and
# undefined-behaviour sanitizers), lin64-tsan (thread sanitizer), fuzz (clang,
# libFuzzer). VELMORA_TARGETS picks some of them. The Linux libraries of
# lin64 and lin32 are built with the build root's toolchain
# (scripts/build-root.sh; VELMORA_BUILD_ROOT names another root).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc)}
targets=${VELMORA_TARGETS:-lin64 lin32 win64 lin64-asan lin64-tsan fuzz}
for t in $targets; do
  args=(-S . -B "build/$t" -G Ninja -DCMAKE_BUILD_TYPE=Release)
  [ -z "${VELMORA_BUILD_ROOT:-}" ] || args+=("-DVELMORA_BUILD_ROOT=$VELMORA_BUILD_ROOT")
  case $t in
    lin32) args+=(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-lin32.cmake) ;;
    win64) args+=(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-win64.cmake) ;;
    lin64-asan) args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=address,undefined) ;;
    lin64-tsan) args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=thread) ;;
    fuzz) args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
                 -DVELMORA_SANITIZE=address,undefined -DVELMORA_FUZZ=ON) ;;
    lin64|lin32) ;;
    *) echo "unknown target $t"; exit 1 ;;
  esac
  [ -f "build/$t/CMakeCache.txt" ] || cmake "${args[@]}" >/dev/null
  echo "== building $t"
  cmake --build "build/$t" -j "$jobs"
done

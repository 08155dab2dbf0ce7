#!/usr/bin/env bash
# Prepares a Debian 12 machine for building all three targets, then builds them.
# Safe to run again: every step checks whether it is already done.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
deps=${VELMORA_DEPS:-/opt/velmora-deps}
build_root=${VELMORA_BUILD_ROOT:-/opt/velmora-build-root}

packages=(
  build-essential cmake ninja-build g++-multilib
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine64
  libboost1.74-dev libboost-thread1.74-dev libboost-system1.74-dev libboost-locale1.74-dev
  libtinyxml2-dev googletest libgtest-dev socat valgrind xz-utils
  qemu-user-static clang-14 libclang-rt-14-dev libbenchmark-dev debootstrap
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# Source packages come from the machine's own Debian package sources.
src_list=/etc/apt/sources.list.d/velmora-src.sources
sources=$("$here/scripts/deb-src.sh")
if [ -z "$sources" ]; then
  echo "setup: no Debian package source of this release is configured in /etc/apt" >&2
  exit 1
fi
need_update=0
if [ "$sources" != "$(cat "$src_list" 2>/dev/null)" ]; then
  printf '%s\n' "$sources" > "$src_list"
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ $need_update = 1 ]; then
  apt-get update || true
fi
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Sources compiled into each library: Boost.Thread and tinyxml2.
mkdir -p "$deps"
if [ ! -f "$deps/boost.stamp" ]; then
  work=$(mktemp -d)
  (cd "$work" && apt-get source --download-only boost1.74 >/dev/null)
  tarball=$(ls "$work"/boost1.74_*.orig.tar.* | head -n 1)
  rm -rf "$deps/boost-thread"
  mkdir -p "$deps/boost-thread"
  tar -xf "$tarball" -C "$deps/boost-thread" --strip-components=1 --wildcards '*/libs/thread/src/*'
  rm -rf "$work"
  touch "$deps/boost.stamp"
fi
if [ ! -f "$deps/tinyxml2.stamp" ]; then
  work=$(mktemp -d)
  (cd "$work" && apt-get source --download-only tinyxml2 >/dev/null)
  tarball=$(ls "$work"/tinyxml2_*.orig.tar.* | head -n 1)
  rm -rf "$deps/tinyxml2"
  mkdir -p "$deps/tinyxml2"
  tar -xf "$tarball" -C "$deps/tinyxml2" --strip-components=1 --wildcards '*/tinyxml2.cpp' '*/tinyxml2.h'
  rm -rf "$work"
  touch "$deps/tinyxml2.stamp"
fi

# The Linux libraries are built with an older Debian's toolchain, so that
# they load on older C libraries: no root, no build.
if ! "$here/scripts/build-root.sh" "$build_root"; then
  echo "setup: cannot make the build root of the Linux libraries in $build_root" >&2
  exit 1
fi
export VELMORA_BUILD_ROOT=$build_root

# mingw must not see the whole system include folder: only Boost.
mkdir -p "$deps/mingw-include"
ln -sfn /usr/include/boost "$deps/mingw-include/boost"

"$here/scripts/build.sh"
"$here/scripts/demo.sh"

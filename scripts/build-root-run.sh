#!/usr/bin/env bash
# Runs a command inside the build root (scripts/build-root.sh), in the same
# working folder, with folders and files of this machine bound at their own
# paths. The binds live in a mount namespace of the command's own and end
# with it: nothing stays mounted, and deleting the root or a build folder
# never reaches through a bind.
#
# Usage: build-root-run.sh [--compiler] ROOT PATH... -- COMMAND [ARG...]
#
# --compiler: a CMake compiler or linker launcher. COMMAND is this machine's
# compiler, replaced by the root's gcc or g++; -MD becomes -MMD, so that the
# dependency files name no header of the root's system folders (paths this
# machine does not have, which would make every build rebuild).
set -euo pipefail

if [ -z "${VELMORA_IN_BUILD_ROOT_NAMESPACE:-}" ]; then
  VELMORA_IN_BUILD_ROOT_NAMESPACE=1 exec unshare --mount --propagation private -- "$BASH" "$0" "$@"
fi
unset VELMORA_IN_BUILD_ROOT_NAMESPACE

compiler=0
if [ "${1:-}" = --compiler ]; then
  compiler=1
  shift
fi
root=$1
shift
paths=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  paths+=("$1")
  shift
done
[ $# -ge 2 ] || { echo "usage: build-root-run.sh [--compiler] ROOT PATH... -- COMMAND [ARG...]" >&2; exit 2; }
shift

if [ ! -f "$root/.velmora-build-root" ]; then
  echo "build-root-run.sh: no build root at $root: run scripts/setup.sh" >&2
  exit 1
fi

if [ $compiler = 1 ]; then
  case $1 in
    *++) tool=g++ ;;
    *) tool=gcc ;;
  esac
  shift
  args=()
  for arg in "$@"; do
    [ "$arg" = -MD ] && arg=-MMD
    args+=("$arg")
  done
  set -- "$tool" "${args[@]}"
fi

for path in "${paths[@]}"; do
  [ -e "$path" ] || mkdir -p "$path"
  if [ -d "$path" ]; then
    mkdir -p "$root$path"
  else
    mkdir -p "$(dirname "$root$path")"
    [ -e "$root$path" ] || : > "$root$path"
  fi
  mount --bind "$path" "$root$path"
done
# Programs (not compilers) get /proc, as qemu and the loader expect it, and
# pseudo-terminals of their own (the root's /dev/ptmx opens this instance).
if [ $compiler = 0 ]; then
  mount -t proc proc "$root/proc"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
fi
exec chroot "$root" /usr/bin/env -C "$PWD" "$@"

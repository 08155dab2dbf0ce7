#!/usr/bin/env bash
# Makes the build root of the Linux libraries: a minimal Debian 11 with its
# g++ 10 (and multilib for i386) and the Boost headers, from this machine's
# own Debian package source. Its C library (2.31) and the static C++ runtime
# built against it are old enough for the libraries to load on glibc 2.17
# and newer; Debian 12's are not.
#
# Usage: build-root.sh DIR   (done once; a later run finds DIR complete)
set -euo pipefail
dir=$1
release=bullseye
packages=g++,g++-multilib,libboost1.74-dev
stamp="$dir/.velmora-build-root"

fail() {
  echo "build root: $*" >&2
  echo "build root: the Linux libraries are built only in it; nothing was built" >&2
  exit 1
}

[ -f "$stamp" ] && exit 0
case $dir in /*) ;; *) fail "DIR must be an absolute path" ;; esac
[ "$dir" != / ] || fail "DIR must not be /"
[ "$(id -u)" = 0 ] || fail "making $dir needs root"
command -v debootstrap >/dev/null || fail "debootstrap is not installed"

# The archive this machine installs its own release from serves the older
# one too.
codename=$(sed -n 's/^VERSION_CODENAME=["]*\([^"]*\)["]*$/\1/p' /etc/os-release | head -n 1)
mirror=$(apt-get indextargets --format '$(RELEASE) $(REPO_URI)' 'Target-Of: deb' 2>/dev/null |
         awk -v release="$codename" '$1 == release { print $2; exit }')
[ -n "$mirror" ] || fail "no Debian package source of release '$codename' in /etc/apt (run apt-get update)"

echo "== making the build root ($release) in $dir"
partial="$dir.partial"
rm -rf "$partial"
log=$(mktemp)
if ! debootstrap --variant=minbase --include="$packages" "$release" "$partial" "$mirror" >"$log" 2>&1; then
  tail -n 20 "$log" >&2
  rm -rf "$partial" "$log"
  fail "debootstrap of $release from the machine's package source failed"
fi
rm -f "$log"
version=$(chroot "$partial" g++ -dumpversion 2>/dev/null) || fail "the root's g++ does not run"
rm -rf "$dir"
mv "$partial" "$dir"
echo "$release g++ $version" > "$stamp"
echo "== build root ready: $release, g++ $version, C library $(chroot "$dir" ldd --version | sed -n '1s/.* //p')"

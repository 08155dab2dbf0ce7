#!/usr/bin/env bash
# deb-src.sh on made-up apt configurations: the entries it writes, and the
# ones it leaves out.
set -u
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/deb-src.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME EXPECTED: runs the script on $work/NAME and compares.
check() {
  local got
  got=$(bash "$script" "$work/$1" 2>&1)
  if [ "$got" != "$2" ]; then
    echo "FAIL $1"
    diff <(echo "$2") <(echo "$got")
    failures=$((failures + 1))
  else
    echo "ok   $1"
  fi
}

# machine NAME CODENAME: an empty configuration of that release.
machine() {
  mkdir -p "$work/$1/etc/apt/sources.list.d"
  echo "VERSION_CODENAME=$2" > "$work/$1/etc/os-release"
}

# A deb822 file: two entries of the release, one of another distribution, a
# disabled one, one that offers sources already, an inline keyring.
machine deb822 bookworm
cat > "$work/deb822/etc/apt/sources.list.d/debian.sources" <<'SRC'
# the release
Types: deb
URIs: file:/srv/mirror/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: file:/srv/mirror/debian-security
Suites: bookworm-security
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NlOtKq
 -----END PGP PUBLIC KEY BLOCK-----

Types: deb
URIs: file:/srv/mirror/other
Suites: nodistro
Components: main

Enabled: no
Types: deb
URIs: file:/srv/mirror/disabled
Suites: bookworm
Components: main

Types: deb deb-src
URIs: file:/srv/mirror/both
Suites: bookworm
Components: main
SRC
check deb822 "Types: deb-src
URIs: file:/srv/mirror/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: file:/srv/mirror/debian-security
Suites: bookworm-security
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NlOtKq
 -----END PGP PUBLIC KEY BLOCK-----"

# One-line entries: options, comments, a source entry present already,
# another distribution.
machine oneline bookworm
cat > "$work/oneline/etc/apt/sources.list" <<'SRC'
# the release
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] file:/srv/mirror/debian bookworm main non-free-firmware
deb file:/srv/mirror/debian bookworm-updates main   # updates
deb-src file:/srv/mirror/debian bookworm-updates main
# deb file:/srv/mirror/debian bookworm-backports main
SRC
cat > "$work/oneline/etc/apt/sources.list.d/extra.list" <<'SRC'
deb [trusted=yes] file:/srv/mirror/debian-security bookworm-security main
deb file:/srv/mirror/other cloud-sdk-bookworm main
SRC
check oneline "Types: deb-src
URIs: file:/srv/mirror/debian
Suites: bookworm
Components: main non-free-firmware
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: file:/srv/mirror/debian-security
Suites: bookworm-security
Components: main
Trusted: yes"

# Entries of another release only: nothing to write.
machine otherrelease bookworm
echo "deb file:/srv/mirror/debian trixie main" > "$work/otherrelease/etc/apt/sources.list"
check otherrelease ""

# No release name: refused.
mkdir -p "$work/norelease/etc/apt"
if bash "$script" "$work/norelease" >/dev/null 2>&1; then
  echo "FAIL norelease: accepted"
  failures=$((failures + 1))
else
  echo "ok   norelease"
fi

[ $failures -eq 0 ]

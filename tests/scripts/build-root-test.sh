#!/usr/bin/env bash
# Without a build root nothing is built: build-root.sh stops with a clear
# message and leaves no root behind when debootstrap fails, and configuring
# the Linux libraries without a root fails.
set -u
tree="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect NAME STATUS PATTERN OUTPUT: the status is STATUS (0 or "failure")
# and the output holds PATTERN.
expect() {
  local name=$1 wanted=$2 pattern=$3 status=$4 output=$5
  if { [ "$wanted" = 0 ] && [ "$status" != 0 ]; } || { [ "$wanted" != 0 ] && [ "$status" = 0 ]; } ||
     ! grep -qF -- "$pattern" <<<"$output"; then
    echo "FAIL $name (status $status)"
    echo "$output"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

# A debootstrap that fails after it began to fill the folder.
mkdir -p "$work/bin"
cat > "$work/bin/debootstrap" <<'FAKE'
#!/bin/sh
mkdir -p "$4/usr"
echo "E: Couldn't download packages" >&2
exit 1
FAKE
chmod +x "$work/bin/debootstrap"

output=$(PATH="$work/bin:$PATH" bash "$tree/scripts/build-root.sh" "$work/root" 2>&1)
expect "a failed debootstrap stops setup" failure "build root: debootstrap of" $? "$output"
if [ -e "$work/root" ] || [ -e "$work/root.partial" ]; then
  echo "FAIL a failed debootstrap leaves a root behind"
  failures=$((failures + 1))
fi

output=$(bash "$tree/scripts/build-root.sh" relative/root 2>&1)
expect "a relative folder is refused" failure "must be an absolute path" $? "$output"

# A finished root is left as it is; debootstrap does not run again.
mkdir -p "$work/done"
echo "bullseye g++ 10" > "$work/done/.velmora-build-root"
output=$(PATH="$work/bin:$PATH" bash "$tree/scripts/build-root.sh" "$work/done" 2>&1)
expect "a finished root is kept" 0 "" $? "$output"

# The Linux libraries are not configured without a root.
output=$(cmake -S "$tree" -B "$work/build" -G Ninja "-DVELMORA_BUILD_ROOT=$work/none" 2>&1)
expect "no root, no build" failure "No build root in $work/none" $? "$output"

[ $failures -eq 0 ] || exit 1

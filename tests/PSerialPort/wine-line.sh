#!/usr/bin/env bash
# Runs a Windows test program under wine with a serial line to test on.
# Two pseudo-terminals joined by socat appear in the wine prefix as COM<port>,
# which the code under test opens, and COM<peer>, the test's far end; the
# program finds their names in VELMORA_TEST_PORT and VELMORA_TEST_PEER.
# Without socat the program runs without a line and skips the line tests.
#
# Usage: wine-line.sh PREFIX PORT PEER PROGRAM [ARGS...]
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX=$1
port=$2
peer=$3
shift 3
run="$root/scripts/wine-run.sh"

if [ ! -d "$WINEPREFIX/dosdevices" ]; then
  "$run" wineboot --init >/dev/null 2>&1
fi

dir=$(mktemp -d)
relay=
holder=
cleanup() {
  for pid in $holder $relay; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  for n in "$port" "$peer"; do
    link="$WINEPREFIX/dosdevices/com$n"
    case $(readlink "$link" 2>/dev/null) in
      /dev/pts/*) rm -f "$link" ;;
    esac
  done
  rm -rf "$dir"
}
trap cleanup EXIT

if command -v socat >/dev/null 2>&1 && [ -d "$WINEPREFIX/dosdevices" ]; then
  socat pty,raw,echo=0,link="$dir/a" pty,raw,echo=0,link="$dir/b" 2>/dev/null &
  relay=$!
  # socat makes the links at once on an idle machine; a loaded one gets 30 s.
  for _ in $(seq 300); do
    [ -e "$dir/a" ] && [ -e "$dir/b" ] && break
    sleep 0.1
  done
  a=$(readlink "$dir/a" 2>/dev/null)
  b=$(readlink "$dir/b" 2>/dev/null)
  if [ -n "$a" ] && [ -n "$b" ]; then
    # Keep both ends open, so socat sees no hang-up when a test closes a port.
    sleep 100000 3<>"$a" 4<>"$b" &
    holder=$!
    ln -sfn "$a" "$WINEPREFIX/dosdevices/com$port"
    ln -sfn "$b" "$WINEPREFIX/dosdevices/com$peer"
    export VELMORA_TEST_PORT="COM$port" VELMORA_TEST_PEER="COM$peer"
  fi
fi

"$run" "$@"
status=$?
# The wine server may hold a line as its terminal: let it end before the
# line goes, or the hang-up makes it print its state.
if [ -n "$relay" ]; then
  timeout 120 /usr/lib/wine/wineserver -w 2>/dev/null
fi
exit $status

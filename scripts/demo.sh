#!/usr/bin/env bash
# Shows the driver at work: a small host program loads dist/libVelmoraLin64.so
# as a host does, opens a display on a pseudo-terminal, shows a two-line text
# and prints what the display received, decoded into its two lines.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [ ! -f build/lin64/CMakeCache.txt ]; then
  VELMORA_TARGETS=lin64 bash scripts/build.sh
fi
if ! log=$(cmake --build build/lin64 --target velmora_demo 2>&1); then
  echo "$log" >&2
  exit 1
fi
echo "== demo"
exec build/lin64/velmora_demo dist/libVelmoraLin64.so

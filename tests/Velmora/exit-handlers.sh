#!/usr/bin/env bash
# Names every exit-time destructor that the driver library registers while a
# host program uses it, and fails on any of the library's own. Its static
# data is constant or never destroyed, so a host calling in from its own
# exit-time destructors still finds it whole. Let through: the C++ runtime's
# error categories and Boost.Asio's service ids and call stack, whose
# destructors do nothing, and Boost's static exception objects, read only by
# boost::current_exception, which nothing in the library calls.
# Usage: exit-handlers.sh LIBRARY DEBUG-FILE LOG-SHIM PROGRAM [ARGS...]
set -euo pipefail
library=$1 debug=$2 shim=$3
shift 3
log=$(mktemp)
trap 'rm -f "$log"' EXIT

if ! VELMORA_EXIT_LOG=$log VELMORA_EXIT_LOG_LIBRARY=$(basename "$library") LD_PRELOAD=$shim "$@" >"$log.out" 2>&1; then
  cat "$log.out"
  rm -f "$log.out"
  echo "the host program failed"
  exit 1
fi
rm -f "$log.out"
if [ ! -s "$log" ]; then
  echo "no exit-time destructor of the library seen: is the log shim preloaded?"
  exit 1
fi

# offset -> the named object at it, from the debug file's symbols and sizes.
nm -C -S --defined-only "$debug" | awk -v logfile="$log" '
  function hex(text,   i, value) {
    value = 0
    for (i = 1; i <= length(text); i++) value = value * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
    return value
  }
  NF >= 4 && $2 ~ /^[0-9a-f]+$/ {
    n++; start[n] = hex($1); end[n] = start[n] + hex($2)
    name[n] = $4; for (i = 5; i <= NF; i++) name[n] = name[n] " " $i
  }
  function nameAt(offset,   i) {
    for (i = 1; i <= n; i++) if (offset >= start[i] && offset < end[i]) return name[i]
    return sprintf("unnamed object at 0x%x", offset)
  }
  END {
    failed = 0
    while ((getline line < logfile) > 0) {
      split(line, field, " ")
      object = nameAt(hex(field[2]))
      allowed = object ~ /^boost::(asio|exception_detail)::/ || object ~ /^\(anonymous namespace\)::(generic|system|io)_category_instance$/
      printf "%s %s\n", allowed ? "third-party:" : "OWN:        ", object
      if (!allowed) failed = 1
    }
    exit failed
  }' | sort -u > "$log.named" || status=$?
cat "$log.named"
rm -f "$log.named"
if [ "${status:-0}" -ne 0 ]; then
  echo "the library registers exit-time destructors of its own static data (OWN above)"
  exit 1
fi
echo "no exit-time destructor of the library's own"

#!/usr/bin/env bash
# Instructions and heap allocations of one text output through the built
# library: the output count program under callgrind, collecting only inside
# its host call. Fails above the given limits; never holds a time. Without
# valgrind only the allocations are counted.
#   output-count.sh PROGRAM MAX_INSTRUCTIONS MAX_ALLOCATIONS
set -uo pipefail
program=$1
maxInstructions=$2
maxAllocations=$3
warmUps=5
outputs=20

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run=("$program" "$warmUps" "$outputs")
if command -v valgrind >/dev/null; then
  run=(valgrind --tool=callgrind --collect-atstart=no --toggle-collect=velmoraMeasuredOutput
       --dump-instr=no "--callgrind-out-file=$work/callgrind.out" "${run[@]}")
else
  echo "no valgrind: instructions are not counted"
fi
if ! "${run[@]}" >"$work/stdout" 2>"$work/stderr"; then
  cat "$work/stdout" "$work/stderr"
  echo "the output count program failed"
  exit 1
fi
cat "$work/stdout"

status=0
allocations=$(sed -n 's/^allocations per output: *\([0-9.]*\).*/\1/p' "$work/stdout")
if [ -z "$allocations" ]; then
  echo "no allocation count"
  exit 1
fi
if ! awk -v a="$allocations" -v m="$maxAllocations" 'BEGIN { exit !(a <= m) }'; then
  echo "too many allocations per output (limit $maxAllocations)"
  status=1
fi

if [ -f "$work/callgrind.out" ]; then
  instructions=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$work/callgrind.out" | tail -n 1)
  if [ -z "$instructions" ]; then
    echo "no instruction count"
    exit 1
  fi
  perOutput=$((instructions / outputs))
  echo "instructions per output: $perOutput"
  if [ "$perOutput" -gt "$maxInstructions" ]; then
    echo "too many instructions per output (limit $maxInstructions)"
    status=1
  fi
fi
echo "limits per output: $maxInstructions instructions, $maxAllocations allocations"
exit $status

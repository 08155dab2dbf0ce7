#!/usr/bin/env bash
# Builds the three targets and the checking builds, runs every test of each;
# ends with "N passed, N failed".
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
targets=${VELMORA_TARGETS:-lin64 lin32 win64 lin64-asan lin64-tsan fuzz}
VELMORA_TARGETS=$targets bash scripts/build.sh || { echo "0 passed, 1 failed"; exit 1; }

if [[ " $targets " == *" win64 "* ]]; then
  # The first wine start makes the prefix; do it once, before tests run side by side.
  WINEPREFIX="$root/build/win64/wineprefix" WINEDEBUG=-all /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
fi

passed=0
failed=0
status=0
for t in $targets; do
  echo "== testing $t"
  log=$(mktemp)
  selection=()
  # The thread-sanitizer build holds only the tests where threads meet.
  [ "$t" = lin64-tsan ] && selection=(-L threads)
  (cd "build/$t" && ctest --output-on-failure -j "${JOBS:-$(nproc)}" "${selection[@]}") 2>&1 | tee "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -n "$summary" ]; then
    f=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
    n=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$summary")
    passed=$((passed + n - f))
    failed=$((failed + f))
  else
    failed=$((failed + 1))
    status=1
  fi
  rm -f "$log"
done
[ $failed -eq 0 ] || status=1
echo "$passed passed, $failed failed"
exit $status

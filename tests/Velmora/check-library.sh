#!/usr/bin/env bash
# Checks a built Linux driver library: it exports exactly the four entry
# points, carries its file name as its shared-object name and needs nothing
# beyond the C runtime.
set -u
library=$1
name=$(basename "$library")
status=0

exported=$(nm -D --defined-only "$library" | awk 'NF == 3 { print $3 }' | sort | tr '\n' ' ')
expected="DestroyObject GetClassNames GetClassObject SetPlatformCapabilities "
if [ "$exported" != "$expected" ]; then
  echo "exported symbols: $exported"
  echo "expected:         $expected"
  status=1
fi

soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
if [ "$soname" != "$name" ]; then
  echo "shared-object name: '$soname', expected '$name'"
  status=1
fi

needed=$(readelf -d "$library" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || { echo "no NEEDED entries found"; status=1; }
for n in $needed; do
  case $n in
    libc.so.*|libm.so.*|ld-linux.so.*|ld-linux-x86-64.so.*) ;;
    *) echo "needs $n"; status=1 ;;
  esac
done

[ $status -eq 0 ] && echo "$name: exports the four entry points, needs only: $(echo $needed)"
exit $status

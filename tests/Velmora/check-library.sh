#!/usr/bin/env bash
# Checks a built Linux driver library: it exports exactly the four entry
# points, carries its file name as its shared-object name, needs nothing
# beyond the C library and ships without a symbol table.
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
    # The C library's own files; threads are in libpthread before glibc 2.34.
    libc.so.*|libm.so.*|libpthread.so.*|libdl.so.*|ld-linux.so.*|ld-linux-x86-64.so.*) ;;
    *) echo "needs $n"; status=1 ;;
  esac
done

symbols=$(nm "$library" 2>&1)
if ! grep -q 'no symbols' <<<"$symbols"; then
  echo "symbol table not stripped: $(wc -l <<<"$symbols") symbols"
  status=1
fi
if [ -z "$(readelf -p .gnu_debuglink "$library" 2>/dev/null | grep -F "$name.debug")" ]; then
  echo "no debug link to $name.debug"
  status=1
fi

[ $status -eq 0 ] && echo "$name: exports the four entry points, needs only: $(echo $needed), stripped"
exit $status

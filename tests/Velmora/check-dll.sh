#!/usr/bin/env bash
# Checks the built Windows driver library with the mingw tools: it exports
# exactly the four entry points under plain names, imports only from
# Windows' own libraries, carries its version resource in English and in
# Russian, and ships without a symbol table.
set -u
library=$1
name=$(basename "$library")
objdump=x86_64-w64-mingw32-objdump
nm=x86_64-w64-mingw32-nm
windres=x86_64-w64-mingw32-windres
status=0

headers=$($objdump -p "$library") || { echo "cannot read $library"; exit 1; }

exported=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" \
  | awk '/^\t\[/ { print $NF }' | sort | tr '\n' ' ')
expected="DestroyObject GetClassNames GetClassObject SetPlatformCapabilities "
if [ "$exported" != "$expected" ]; then
  echo "exported names: $exported"
  echo "expected:       $expected"
  status=1
fi

imports=$(awk '/DLL Name:/ { print $3 }' <<<"$headers" | sort -u)
[ -n "$imports" ] || { echo "no imports found"; status=1; }
for dll in $imports; do
  case ${dll,,} in
    kernel32.dll|advapi32.dll|msvcrt.dll|ws2_32.dll|mswsock.dll|user32.dll) ;;
    *) echo "imports from $dll"; status=1 ;;
  esac
done

resources=$($windres -i "$library" -J coff -O rc 2>&1)
for language in 9 25; do
  block=$(awk -v want="LANGUAGE $language," '
    /^LANGUAGE / { inside = index($0, want) == 1 }
    inside' <<<"$resources")
  if ! grep -q 'VERSIONINFO' <<<"$block"; then
    echo "no version resource in language $language"
    status=1
    continue
  fi
  for line in ' FILEVERSION 3, 0, 1, 6' 'VALUE "FileVersion", "3.0.1.6"' \
              'VALUE "ProductVersion", "3.0.1.6"' 'VALUE "FileDescription", '; do
    grep -qF -- "$line" <<<"$block" || { echo "language $language lacks: $line"; status=1; }
  done
done

symbols=$($nm "$library" 2>&1)
if ! grep -q 'no symbols' <<<"$symbols"; then
  echo "symbol table not stripped: $(wc -l <<<"$symbols") symbols"
  status=1
fi

[ $status -eq 0 ] && echo "$name: exports the four entry points, imports only: $(echo $imports)," \
  "version 3.0.1.6 in languages 9 and 25, stripped"
exit $status

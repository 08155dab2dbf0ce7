#!/usr/bin/env bash
# Checks that a built Linux driver library loads on an old C library: no
# symbol it imports, and no version it asks the loader for, is a GLIBC_
# version newer than MAX (or a private one). Names each symbol that is.
#
# Usage: check-glibc.sh LIBRARY [MAX]   (MAX: 2.17)
set -u
library=$1
max=${2:-2.17}
name=$(basename "$library")
status=0

# Whether version $1 (such as 2.3.2) comes after $max.
newer() {
  [ "$1" != "$max" ] && [ "$(printf '%s\n%s\n' "$1" "$max" | sort -V | tail -n 1)" = "$1" ]
}

# Imported symbols with their versions: "2.34 pthread_join".
imports=$(objdump -T "$library" | sed -n 's/.*(GLIBC_\([^)]*\)) *\(.*\)$/\1 \2/p')
[ -n "$imports" ] || { echo "$name: no versioned C library symbol found"; exit 1; }
highest=$(cut -d' ' -f1 <<<"$imports" | grep -v PRIVATE | sort -uV | tail -n 1)
while read -r version symbol; do
  if [ "$version" = PRIVATE ] || newer "$version"; then
    echo "$name: $symbol needs GLIBC_$version"
    status=1
  fi
done <<<"$imports"

# Every version the loader checks before it binds a symbol (weak ones too).
while read -r version; do
  if [ "$version" = PRIVATE ] || newer "$version"; then
    echo "$name: asks the loader for GLIBC_$version"
    status=1
  fi
done < <(readelf -V "$library" | sed -n 's/.*Name: GLIBC_\([^ ]*\) .*/\1/p' | sort -u)

[ $status -eq 0 ] && echo "$name: needs GLIBC_$highest at most (limit $max)"
exit $status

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

# Imported symbols with their versions: "2.34 pthread_join".
imports=$(objdump -T "$library" | sed -n 's/.*(GLIBC_\([^)]*\)) *\(.*\)$/\1 \2/p')
[ -n "$imports" ] || { echo "$name: no versioned C library symbol found"; exit 1; }
# Every version the loader checks before it binds a symbol (weak ones too).
asked=$(readelf -V "$library" | sed -n 's/.*Name: GLIBC_\([^ ]*\) .*/\1/p')

# The versions after MAX, in version order, and the private one.
versions=$( (cut -d' ' -f1 <<<"$imports"; echo "$asked"; echo "$max") | sort -uV)
too_new=$( (sed -n "/^${max//./\\.}\$/,\$p" <<<"$versions" | grep -vxF "$max"; grep -x PRIVATE <<<"$versions") | sort -u)

status=0
for version in $too_new; do
  symbols=$(awk -v v="$version" '$1 == v { print $2 }' <<<"$imports")
  for symbol in $symbols; do
    echo "$name: $symbol needs GLIBC_$version"
  done
  [ -n "$symbols" ] || echo "$name: asks the loader for GLIBC_$version"
  status=1
done

[ $status -eq 0 ] && echo "$name: needs GLIBC_$(grep -v PRIVATE <<<"$versions" | tail -n 1) at most (limit $max)"
exit $status

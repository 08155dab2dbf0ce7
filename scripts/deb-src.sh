#!/usr/bin/env bash
# Prints deb-src entries (deb822 format) for the Debian package sources this
# machine already uses: every enabled `deb` entry of its own release, from
# the .sources files and from the one-line .list files, with the same URIs,
# suites, components and keyring. Entries that already offer sources and
# entries of other distributions are left out.
#
# Usage: deb-src.sh [ROOT]   (ROOT: where etc/apt and etc/os-release are; /)
set -euo pipefail
root=${1:-/}
apt="$root/etc/apt"

codename=
if [ -r "$root/etc/os-release" ]; then
  codename=$(sed -n 's/^VERSION_CODENAME=["]*\([^"]*\)["]*$/\1/p' "$root/etc/os-release" | head -n 1)
fi
[ -n "$codename" ] || { echo "deb-src.sh: no release codename in $root/etc/os-release" >&2; exit 1; }

# Suites of this release: the codename itself and its updates, security, backports ...
release_suites() {
  local kept=() s
  for s in "$@"; do
    case $s in
      "$codename" | "$codename"-*) kept+=("$s") ;;
    esac
  done
  echo "${kept[*]:-}"
}

# One stanza a line: fields joined by a tab, each as Name=value. A value that
# runs over several lines (an inline key) keeps its lines, joined by \001.
stanzas_of_sources() {
  awk '
    function flush() {
      if (n > 0) { line = ""; for (i = 1; i <= n; i++) line = line (i > 1 ? "\t" : "") f[i]; print line }
      n = 0
    }
    /^#/ { next }
    /^[ \t]*$/ { flush(); next }
    /^[ \t]/ { if (n > 0) f[n] = f[n] "\001" $0; next }
    {
      name = $0; sub(/:.*/, "", name)
      value = $0; sub(/^[^:]*:[ \t]*/, "", value)
      f[++n] = name "=" value
    }
    END { flush() }
  ' "$1"
}

field() { # field NAME STANZA
  local part parts
  IFS=$'\t' read -ra parts <<<"$2"
  for part in "${parts[@]}"; do
    if [ "${part%%=*}" = "$1" ]; then
      printf '%s' "${part#*=}"
      return
    fi
  done
}

emit() { # emit URIS SUITES COMPONENTS SIGNED_BY TRUSTED
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n' "$1" "$2" "$3"
  # An inline keyring starts on the next line.
  case $4 in
    "") ;;
    $'\001'*) printf 'Signed-By:%s\n' "$4" | tr '\001' '\n' ;;
    *) printf 'Signed-By: %s\n' "$4" ;;
  esac
  [ -n "$5" ] && printf 'Trusted: %s\n' "$5"
  printf '\n'
}

shopt -s nullglob
deb822_files=("$apt"/sources.list.d/*.sources)
one_line_files=()
for file in "$apt"/sources.list "$apt"/sources.list.d/*.list; do
  [ -r "$file" ] && one_line_files+=("$file")
done
# Words of the entries are split below, never expanded as file names.
set -f

for file in "${deb822_files[@]}"; do
  while IFS= read -r stanza; do
    types=" $(field Types "$stanza") "
    enabled=$(field Enabled "$stanza")
    [[ $types == *" deb "* && $types != *" deb-src "* && $enabled != no ]] || continue
    # shellcheck disable=SC2046
    suites=$(release_suites $(field Suites "$stanza"))
    [ -n "$suites" ] || continue
    emit "$(field URIs "$stanza")" "$suites" "$(field Components "$stanza")" \
         "$(field Signed-By "$stanza")" "$(field Trusted "$stanza")"
  done < <(stanzas_of_sources "$file")
done

# "URI SUITE" of the one-line deb-src entries there already.
offered=$(cat /dev/null "${one_line_files[@]}" | sed -e 's/#.*//' -e 's/\[[^]]*\]//' |
          awk '$1 == "deb-src" && NF >= 3 { print $2 " " $3 }')

for file in "${one_line_files[@]}"; do
  while read -r type rest; do
    [ "$type" = deb ] || continue
    signed= trusted=
    if [[ $rest == \[* ]]; then
      options=${rest#\[}
      options=${options%%\]*}
      rest=${rest#*\]}
      for option in $options; do
        case $option in
          signed-by=*) signed=${option#signed-by=} ;;
          trusted=*) trusted=${option#trusted=} ;;
        esac
      done
    fi
    # shellcheck disable=SC2086
    set -- $rest
    [ $# -ge 3 ] || continue
    uri=$1 suite=$2
    shift 2
    [ -n "$(release_suites "$suite")" ] || continue
    grep -qxF "$uri $suite" <<<"$offered" && continue
    emit "$uri" "$suite" "$*" "$signed" "$trusted"
  done < <(sed -e 's/#.*//' "$file")
done

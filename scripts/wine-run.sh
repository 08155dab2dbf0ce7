#!/usr/bin/env bash
# Runs a Windows program of the win64 build under wine, in the build's own prefix.
set -eu
build=${VELMORA_WIN_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build/win64}
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec /usr/lib/wine/wine64 "$@"

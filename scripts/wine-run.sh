#!/usr/bin/env bash
# Runs a Windows program of this project under Wine:
#   scripts/wine-run.sh 32|64 PROGRAM.exe [ARGS...]
# with the loader for that architecture in the project's prefix, and a
# virtual display when there is none.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/parts/env.sh"

arch=$1; shift
case $arch in
  32) loader=/usr/lib/wine/wine ;;
  64) loader=/usr/lib/wine/wine64 ;;
  *) echo "wine-run: architecture must be 32 or 64" >&2; exit 2 ;;
esac
export WINEPREFIX=$MOVARA_PREFIX
# A display of our own when there is none; it goes, after the prefix's Wine
# processes, when this script ends.
[ -z "${DISPLAY:-}" ] && . "$here/parts/display.sh"
# Wine's console output ends lines with CR LF.
"$loader" "$@" | tr -d '\r'

#!/usr/bin/env bash
# Runs a Windows program of this project under Wine:
#   scripts/wine-run.sh 32|64 PROGRAM.exe [ARGS...]
# with the project's prefix for that architecture, and a virtual display
# when there is none.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"

arch=$1; shift
if [ -z "${DISPLAY:-}" ]; then
  MOVARA_OWN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$arch" "$@"
fi
case $arch in
  32) export WINEPREFIX=$MOVARA_PREFIX32; loader=/usr/lib/wine/wine ;;
  64) export WINEPREFIX=$MOVARA_PREFIX64; loader=/usr/lib/wine/wine64 ;;
  *) echo "wine-run: architecture must be 32 or 64" >&2; exit 2 ;;
esac
# Wine's console output ends lines with CR LF.
"$loader" "$@" | tr -d '\r'
status=$?
# Under our own virtual display, let Wine finish before the display goes.
[ -n "${MOVARA_OWN_DISPLAY:-}" ] && wineserver -w
exit $status

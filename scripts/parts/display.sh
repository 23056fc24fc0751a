# Sourced by the scripts that run Wine programs: when DISPLAY is unset,
# starts a virtual display, and on exit ends the prefix's Wine processes
# before the display goes.
movara_xvfb=""
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 130); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || break; done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  movara_xvfb=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
fi
movara_cleanup() {
  WINEPREFIX=$MOVARA_PREFIX "$MOVARA_WINESERVER" -k 2>/dev/null
  [ -n "$movara_xvfb" ] && kill "$movara_xvfb" 2>/dev/null
}
trap movara_cleanup EXIT

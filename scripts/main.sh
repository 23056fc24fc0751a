#!/usr/bin/env bash
# The main job: build both plug-ins and the stand-in host, then show the
# host answering calls under both architectures, with the tours in docs/tour
# and a gallery of every dialog in build/gallery.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/env.sh

bash scripts/setup.sh
bash scripts/build.sh >/dev/null || exit 1

xvfb=""
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 130); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || break; done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
fi
cleanup() {
  WINEPREFIX=$MOVARA_PREFIX32 wineserver -k 2>/dev/null
  WINEPREFIX=$MOVARA_PREFIX64 wineserver -k 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT

status=0
for arch in 64 32; do
  host="build/win$arch/movara-host.exe"
  gallery="build/gallery/win$arch"
  mkdir -p "$gallery"
  echo "== $arch-bit: movara-host call Movara-Version \"\""
  scripts/wine-run.sh "$arch" "$host" call Movara-Version "" || status=1
  echo "== $arch-bit: movara-host call Movara-NoSuchFunction \"\" (fails on purpose)"
  scripts/wine-run.sh "$arch" "$host" call Movara-NoSuchFunction "" && status=1
  for tour in docs/tour/*.txt; do
    [ -e "$tour" ] || continue
    echo "== $arch-bit: movara-host run $tour"
    scripts/wine-run.sh "$arch" "$host" --gallery "$gallery" run "$tour" || status=1
  done
  echo "pictures of the dialogs: $gallery"
done
exit $status

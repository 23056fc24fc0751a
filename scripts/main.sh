#!/usr/bin/env bash
# The main job: build both plug-ins and the stand-in host, then show the
# host answering calls under both architectures, with the tours in docs/tour
# and a gallery of every dialog in build/gallery.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/env.sh

bash scripts/setup.sh
bash scripts/build.sh >/dev/null || exit 1

. scripts/display.sh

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

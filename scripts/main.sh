#!/usr/bin/env bash
# The main job: build both plug-ins and the stand-in host, then show the
# host answering calls under both architectures: the tours in docs/tour (the
# version, a name the plug-in lacks, the dialogs and the window functions),
# with a gallery of every dialog in build/gallery. Each architecture's host
# starts once and runs every tour. Ends with the path of the release archive.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/env.sh

bash scripts/setup.sh || exit 1
echo "main: building both plug-ins, the stand-in hosts and the unit tests (a minute or two the first time, seconds after)"
bash scripts/build.sh >/dev/null || exit 1
echo "main: packing the release (seconds)"
cmake --build --preset package >/dev/null || exit 1
release="build/Movara-$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/win32/CMakeCache.txt).zip"

. scripts/display.sh

tours=(docs/tour/*.txt)
status=0
for arch in 64 32; do
  host="build/win$arch/movara-host.exe"
  gallery="build/gallery/win$arch"
  mkdir -p "$gallery"
  if [ "$arch" = 32 ]; then
    echo "== 32-bit: starting the stand-in host under the i386 emulator (about a minute before the first call)"
  else
    echo "== 64-bit: starting the stand-in host (a few seconds)"
  fi
  echo "   movara-host --gallery $gallery run ${tours[*]}"
  scripts/wine-run.sh "$arch" "$host" --gallery "$gallery" run "${tours[@]}" || status=1
  echo "pictures of the dialogs: $gallery"
done
echo "release: $release"
exit $status

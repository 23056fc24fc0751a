#!/usr/bin/env bash
# The main job: build both plug-ins and the stand-in host, then show the
# host answering calls under both architectures: the tours in docs/tour (the
# version, a name the plug-in lacks, the dialogs and the window functions),
# with a gallery of every dialog in build/gallery. Each architecture's host
# starts once and runs every tour.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/env.sh

bash scripts/setup.sh packages || exit 1
# The Wine prefix is made while the build runs: neither needs the other.
bash scripts/setup.sh prefix &
prefix_job=$!
echo "main: building both plug-ins and the stand-in hosts (about a minute the first time, seconds after)"
bash scripts/build.sh main >/dev/null
built=$?
wait "$prefix_job" || exit 1
[ "$built" = 0 ] || { echo "main: the build failed"; exit 1; }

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
exit $status

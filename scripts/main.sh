#!/usr/bin/env bash
# The main job: build both plug-ins and the stand-in host, then show the
# host answering calls under both architectures: the tours in docs/tour (the
# version, a name the plug-in lacks, the dialogs and the window functions),
# with a gallery of every dialog in build/gallery. Each architecture's host
# starts once and runs every tour. Ends with the path of the release archive.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/env.sh

bash scripts/setup.sh packages || exit 1
# The Wine prefix is made while the build runs: neither needs the other.
bash scripts/setup.sh prefix &
prefix_job=$!
echo "main: building both plug-ins and the stand-in hosts (one to two and a half minutes the first time, seconds after)"
bash scripts/build.sh main >/dev/null
built=$?
wait "$prefix_job" || exit 1
[ "$built" = 0 ] || { echo "main: the build failed"; exit 1; }
echo "main: packing the release (seconds)"
release="build/Movara-$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/win32/CMakeCache.txt).zip"
(cd build/win32 && cpack -G ZIP >/dev/null) || { echo "main: packing failed"; exit 1; }

. scripts/display.sh

tours=(docs/tour/*.txt)
mkdir -p build/gallery/win64 build/gallery/win32
work=$(mktemp -d)
# The 32-bit host spends about a minute starting under the i386 emulator
# before its first line of code. It starts now, beside the 64-bit tours,
# and waits for its turn (a line on its standard input) before it loads the
# plug-in or makes a window.
mkfifo "$work/turn32"
exec 3<>"$work/turn32"
(MOVARA_AWAIT_TURN=1 scripts/wine-run.sh 32 build/win32/movara-host.exe --gallery build/gallery/win32 \
   run "${tours[@]}" <"$work/turn32" >"$work/host32.txt" 2>&1
 echo $? >"$work/host32-status") &
host32=$!

status=0
echo "== 64-bit: starting the stand-in host (a few seconds), then the tours (about half a minute)"
echo "   movara-host --gallery build/gallery/win64 run ${tours[*]}"
scripts/wine-run.sh 64 build/win64/movara-host.exe --gallery build/gallery/win64 run "${tours[@]}" || status=1
echo "pictures of the dialogs: build/gallery/win64"

echo "== 32-bit: the stand-in host started under the i386 emulator meanwhile (about a minute from its start), then the tours (about a minute)"
echo "   movara-host --gallery build/gallery/win32 run ${tours[*]}"
echo go >&3
tail -n +1 -f --pid="$host32" "$work/host32.txt"
wait "$host32"
exec 3>&-
[ "$(cat "$work/host32-status" 2>/dev/null)" = 0 ] || status=1
echo "pictures of the dialogs: build/gallery/win32"
rm -rf "$work"
echo "release: $release"
exit $status

#!/usr/bin/env bash
# The main job: build both plug-ins and the stand-in host, then show the
# host answering calls under both architectures: the tours in docs/tour (the
# version, a name the plug-in lacks, the dialogs and the window functions),
# with a gallery of every dialog in build/gallery. Each architecture's host
# starts once and runs every tour. Ends with the path of the release archive.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/parts/env.sh
. scripts/parts/steps.sh

echo "main: building both plug-ins and the stand-in hosts (one to two and a half minutes the first time, seconds after)"
movara_prepare main || exit 1
echo "main: packing the release (seconds)"
release=$(movara_pack_release) || { echo "main: packing failed"; exit 1; }

. scripts/parts/display.sh

tours=(docs/tour/*.txt)
# Windows' own file dialogs and folder chooser start threads of the shell
# that the i386 emulator cannot carry: their tour runs in the 64-bit host.
tours32=()
for tour in "${tours[@]}"; do [ "$tour" = docs/tour/files.txt ] || tours32+=("$tour"); done
mkdir -p build/gallery/win64 build/gallery/win32
work=$(mktemp -d)
# The 32-bit host starts now, beside the 64-bit tours, and waits for its turn.
movara_start_awaiting_turn "$work" scripts/wine-run.sh 32 build/win32/movara-host.exe --gallery build/gallery/win32 \
  run "${tours32[@]}"

status=0
echo "== 64-bit: starting the stand-in host (a few seconds), then the tours (about half a minute)"
echo "   movara-host --gallery build/gallery/win64 run ${tours[*]}"
scripts/wine-run.sh 64 build/win64/movara-host.exe --gallery build/gallery/win64 run "${tours[@]}" || status=1
echo "pictures of the dialogs: build/gallery/win64"
echo "== 64-bit: the plug-in as the host's Plug-ins tab lists it (its OK pressed)"
scripts/wine-run.sh 64 build/win64/movara-host.exe --press 1 plugins || status=1

echo "== 32-bit: the stand-in host started under the i386 emulator meanwhile (about a minute from its start), then the tours (about a minute)"
echo "   movara-host --gallery build/gallery/win32 run ${tours32[*]}"
movara_give_turn "$work" || status=1
echo "pictures of the dialogs: build/gallery/win32"
rm -rf "$work"
echo "release: $release"
exit $status

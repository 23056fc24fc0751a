#!/usr/bin/env bash
# Builds everything: the plug-in and the stand-in host for 32-bit and 64-bit
# Windows, and the portable core with its unit tests for this machine.
#   scripts/parts/build.sh        everything
#   scripts/parts/build.sh main   only what the main job runs: both plug-ins,
#                           both stand-in hosts and what else the release
#                           holds (MovaraTry.exe, the reference)
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ "${1:-}" = main ]; then
  cmake --preset win32 >/dev/null
  cmake --build --preset win32 --target Movara MovaraTry movara-host reference
  cmake --preset win64 >/dev/null
  cmake --build --preset win64 --target Movara movara-host
  exit 0
fi
for preset in native win32 win64; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done

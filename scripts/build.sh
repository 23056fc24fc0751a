#!/usr/bin/env bash
# Builds everything: the plug-in and the stand-in host for 32-bit and 64-bit
# Windows, and the portable core with its unit tests for this machine.
#   scripts/build.sh        everything
#   scripts/build.sh main   only what the main job runs: both plug-ins and
#                           both stand-in hosts
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = main ]; then
  for preset in win32 win64; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target Movara movara-host
  done
  exit 0
fi
for preset in native win32 win64; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done

#!/usr/bin/env bash
# Builds everything: the plug-in and the stand-in host for 32-bit and 64-bit
# Windows, and the portable core with its unit tests for this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
for preset in native win32 win64; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done

#!/usr/bin/env bash
# Builds everything and runs every benchmark in bench/: those of the
# portable core natively, then those that need the plug-in under Wine,
# 64-bit then 32-bit. Prints figures only: nothing here passes or fails.
#   bash scripts/bench.sh [64|32]
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/parts/env.sh

bash scripts/parts/setup.sh >/dev/null
bash scripts/parts/build.sh >/dev/null || { echo "build failed"; exit 1; }

. scripts/parts/display.sh

for bench in build/native/bench-*; do
  [ -x "$bench" ] || continue
  echo "== native: $(basename "$bench")"
  "$bench"
done
for arch in ${1:-64 32}; do
  for bench in build/win$arch/bench-*.exe; do
    [ -e "$bench" ] || continue
    echo "== $arch-bit: $(basename "$bench" .exe)"
    scripts/wine-run.sh "$arch" "$bench"
  done
done

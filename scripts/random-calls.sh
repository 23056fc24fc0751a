#!/usr/bin/env bash
# Random calls of every function id in the stand-in host, for as long as you
# like:
#   scripts/random-calls.sh 32|64 CALLS [SEED]
# runs the end-to-end suite's random-call test alone with CALLS calls, from
# SEED (a fresh seed when none is given; the run prints it first, and the
# same seed replays the same calls). A failing call is printed with its
# seed, number, parameter, the user's steps and the answer; a crash names
# the call it happened in. Build first (scripts/parts/build.sh).
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/parts/env.sh

if [ $# -lt 2 ] || { [ "$1" != 32 ] && [ "$1" != 64 ]; }; then
  echo "usage: scripts/random-calls.sh 32|64 CALLS [SEED]" >&2
  exit 2
fi
arch=$1
export MOVARA_RANDOM_CALLS=$2
if [ $# -ge 3 ]; then export MOVARA_RANDOM_SEED=$3; fi
[ "$arch" = 32 ] && echo "random-calls: the 32-bit program starts under the i386 emulator in about a minute" >&2
exec scripts/wine-run.sh "$arch" "build/win$arch/movara-e2e.exe" --gtest_filter='RandomCalls.EveryIdAnswersAsDocumented'

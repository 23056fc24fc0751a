#!/usr/bin/env bash
# Runs every fuzz target of the portable core (built with AddressSanitizer
# and UndefinedBehaviorSanitizer) on its corpus in fuzz/corpus/:
#   scripts/fuzz.sh [SECONDS [REPORT.xml]]
# SECONDS per target, 10 unless given: the test command keeps it short, a
# longer hunt is the same command with a larger number. New inputs go to a
# scratch folder; findings are written to build/native/fuzz-findings. With
# REPORT, a JUnit report with one test per target is written there. Every
# fuzz/NAME.cpp must have its target build/native/fuzz-NAME (MOVARA_FUZZ_BUILD
# names another folder): one that was not built fails, and so does a run
# with no target at all.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/parts/junit.sh
seconds=${1:-10}
report=${2:-}
scratch=$(mktemp -d)
built=${MOVARA_FUZZ_BUILD:-build/native}
findings=$built/fuzz-findings
mkdir -p "$findings"
sources=(fuzz/*.cpp)
[ -f "${sources[0]}" ] || junit_case fuzz targets "no fuzz target in fuzz/: nothing to run"
for source in "${sources[@]}"; do
  [ -f "$source" ] || continue
  name=$(basename "$source" .cpp)
  target=$built/fuzz-$name
  if ! [ -f "$target" ] || ! [ -x "$target" ]; then
    echo "FAILED fuzz-$name: $target was not built"
    junit_case fuzz "$name" "$target was not built"
    continue
  fi
  mkdir -p "$scratch/$name" "fuzz/corpus/$name"
  if "$target" "$scratch/$name" "fuzz/corpus/$name" -max_total_time="$seconds" \
       -artifact_prefix="$findings/$name-" >"$scratch/$name.log" 2>&1; then
    echo "ok     fuzz-$name: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "$scratch/$name.log" | tail -1)s, no finding"
    junit_case fuzz "$name"
  else
    echo "FAILED fuzz-$name"
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$scratch/$name.log" | head -20
    junit_case fuzz "$name" "finding in $findings"
  fi
done
rm -rf "$scratch"
junit_write "$report" fuzz
[ "$junit_failures" -eq 0 ]

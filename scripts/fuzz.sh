#!/usr/bin/env bash
# Runs every fuzz target of the portable core (built with AddressSanitizer
# and UndefinedBehaviorSanitizer) on its corpus in fuzz/corpus/:
#   scripts/fuzz.sh [SECONDS [REPORT.xml]]
# SECONDS per target, 10 unless given: the test command keeps it short, a
# longer hunt is the same command with a larger number. New inputs go to a
# scratch folder; findings are written to build/native/fuzz-findings. With
# REPORT, a JUnit report with one test per target is written there.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
report=${2:-}
scratch=$(mktemp -d)
findings=build/native/fuzz-findings
mkdir -p "$findings"
status=0
failures=0
cases=""
for target in build/native/fuzz-*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=${target##*/fuzz-}
  mkdir -p "$scratch/$name" "fuzz/corpus/$name"
  if "$target" "$scratch/$name" "fuzz/corpus/$name" -max_total_time="$seconds" \
       -artifact_prefix="$findings/$name-" >"$scratch/$name.log" 2>&1; then
    echo "ok     fuzz-$name: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "$scratch/$name.log" | tail -1)s, no finding"
    cases+="  <testcase classname=\"fuzz\" name=\"$name\"/>"$'\n'
  else
    status=1
    failures=$((failures + 1))
    echo "FAILED fuzz-$name"
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$scratch/$name.log" | head -20
    cases+="  <testcase classname=\"fuzz\" name=\"$name\"><failure message=\"finding in $findings\"/></testcase>"$'\n'
  fi
done
rm -rf "$scratch"
if [ -n "$report" ]; then
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<testsuite name="fuzz" failures="%d">\n%s</testsuite>\n' \
    "$failures" "$cases" >"$report"
fi
exit $status

#!/usr/bin/env bash
# Runs every test: the native unit tests, the checks of both DLLs, then the
# end-to-end suites under Wine (64-bit, then 32-bit: one process each).
# Ends with one line "N passed, N failed" over all suites.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/env.sh

bash scripts/setup.sh
bash scripts/build.sh >/dev/null || { echo "build failed"; bash scripts/build.sh; echo "0 passed, 1 failed"; exit 1; }

. scripts/display.sh

log=$(mktemp -d)
passed=0
failed=0
suite() {
  local name=$1; shift
  local start=$SECONDS
  echo "== $name"
  "$@" >"$log/$name.txt" 2>&1
  local status=$?
  grep -E '\[ *(OK|FAILED) *\]|Failure|Expected|Which is|Value of|  Actual|Test +#' "$log/$name.txt" | grep -vE 'FAILED +\] [0-9]+ tests?,'
  local ok bad
  # GoogleTest's own lines, plus ctest's line for each test that is a
  # single check rather than a GoogleTest program.
  ok=$(( $(grep -cE '^(\S+: )?\[       OK \]' "$log/$name.txt") +
         $(grep -cP 'Test +#\d+: (?!e2e )\S+ \.+ +Passed' "$log/$name.txt") ))
  bad=$(( $(grep -cE '^(\S+: )?\[  FAILED  \] .*\(' "$log/$name.txt") +
          $(grep -cP 'Test +#\d+: (?!e2e )\S+ \.+\*+(Failed|Timeout|Exception)' "$log/$name.txt") ))
  if [ "$bad" -eq 0 ] && { [ "$ok" -eq 0 ] || [ "$status" -ne 0 ]; }; then
    bad=1
    echo "$name: ended with status $status after $ok passing tests"
    tail -20 "$log/$name.txt"
  fi
  passed=$((passed + ok))
  failed=$((failed + bad))
  echo "-- $name: $ok passed, $bad failed in $((SECONDS - start)) s"
}

suite unit ./build/native/movara-unit
suite dll32 scripts/check-dll.sh build/win32/Movara.fmx
suite dll64 scripts/check-dll.sh build/win64/Movara.fmx64
suite e2e64 ctest --test-dir build/win64 -V --timeout 1800
suite e2e32 ctest --test-dir build/win32 -V --timeout 3600

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

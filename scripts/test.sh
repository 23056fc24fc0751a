#!/usr/bin/env bash
# Runs every test: the native unit tests, the checks of both DLLs, then the
# end-to-end suites under Wine (64-bit, then 32-bit: one process each).
# Results are counted from the runners' own reports (GoogleTest's XML,
# ctest's and check-dll.sh's JUnit), never from their printed text; ends with
# one line "N passed, N failed" over all suites.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/env.sh

bash scripts/setup.sh || { echo "0 passed, 1 failed"; exit 1; }
echo "test: building both plug-ins, the stand-in hosts and the unit tests (a minute or two the first time, seconds after)"
bash scripts/build.sh >/dev/null || { echo "build failed"; bash scripts/build.sh; echo "0 passed, 1 failed"; exit 1; }
echo "test: packing the release (seconds)"
cmake --build --preset package >/dev/null || { echo "packing failed"; cmake --build --preset package; echo "0 passed, 1 failed"; exit 1; }
release_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/win32/CMakeCache.txt)

. scripts/display.sh

work=$(mktemp -d)
totals=$work/totals
# Runs one suite: NAME, what to say before it, its reports (see
# scripts/report.py), then "--" and the command.
suite() {
  local name=$1 say=$2; shift 2
  local reports=()
  while [ "$1" != "--" ]; do reports+=("$1"); shift; done
  shift
  local start=$SECONDS
  echo "== $name${say:+: $say}"
  "$@" >"$work/$name.txt" 2>&1
  local status=$?
  python3 scripts/report.py suite "$name" "$status" "$work/$name.txt" "$totals" "${reports[@]}"
  echo " in $((SECONDS - start)) s"
}

suite unit "" gtest:"$work/unit.xml" -- ./build/native/movara-unit --gtest_output=xml:"$work/unit.xml"
suite fuzz "every fuzz target for 10 s" junit:"$work/fuzz.xml" -- scripts/fuzz.sh 10 "$work/fuzz.xml"
suite dll32 "" junit:"$work/dll32.xml" -- scripts/check-dll.sh build/win32/Movara.fmx "$work/dll32.xml"
sed -n 's/^size  */   size: /p' "$work/dll32.txt"
# The release unpacked natively; its plug-in is loaded from there in the
# 32-bit suite below (tests/wine/release_test.cpp).
suite release "" junit:"$work/release.xml" -- \
  python3 scripts/check-release.py "build/Movara-$release_version.zip" build/release docs "$work/release.xml"
suite dll64 "" junit:"$work/dll64.xml" -- scripts/check-dll.sh build/win64/Movara.fmx64 "$work/dll64.xml"
# The end-to-end program writes its own report into the build's reports/
# folder (CMakeLists.txt); an old one must not stand in for a run that
# wrote none.
for arch in 64 32; do
  rm -rf "build/win$arch/reports"
  mkdir -p "build/win$arch/reports"
  if [ "$arch" = 32 ]; then
    say="two 32-bit programs under the i386 emulator, about a minute to start each, then about eight minutes of tests"
    timeout=3600
  else
    say="about six minutes"
    timeout=1800
  fi
  release_dir=""
  [ "$arch" = 32 ] && release_dir="$PWD/build/release/Movara-$release_version"
  suite "e2e$arch" "$say" junit:"build/win$arch/reports/ctest.xml" program:e2e="build/win$arch/reports/e2e.xml" -- \
    env MOVARA_RELEASE_DIR="$release_dir" ctest --test-dir "build/win$arch" -V --timeout "$timeout" --output-junit reports/ctest.xml
done

python3 scripts/report.py total "$totals"

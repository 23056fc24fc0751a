#!/usr/bin/env bash
# Runs every test: the native unit tests, the fuzz targets and the checks of
# both DLLs, then the end-to-end suites under Wine (64-bit, then 32-bit: one
# process each). Results are counted from the runners' own reports
# (GoogleTest's XML, check-dll.sh's and fuzz.sh's JUnit), never from their
# printed text; ends with one line "N passed, N failed" over all suites.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/env.sh

bash scripts/setup.sh packages || { echo "0 passed, 1 failed"; exit 1; }
# The Wine prefix is made while the build runs: neither needs the other.
bash scripts/setup.sh prefix &
prefix_job=$!
echo "test: building both plug-ins, the stand-in hosts, the suites and the unit tests (five to seven minutes the first time, seconds after)"
bash scripts/build.sh >/dev/null
built=$?
wait "$prefix_job" || { echo "0 passed, 1 failed"; exit 1; }
[ "$built" = 0 ] || { echo "build failed"; bash scripts/build.sh; echo "0 passed, 1 failed"; exit 1; }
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

# The end-to-end program writes its own report into the build's reports/
# folder; an old one must not stand in for a run that wrote none.
for arch in 64 32; do
  rm -rf "build/win$arch/reports"
  mkdir -p "build/win$arch/reports"
done
e2e() {  # ARCH [wine-run.sh's output goes to standard output]
  (cd "build/win$1" && timeout "$2" ../../scripts/wine-run.sh "$1" ./movara-e2e.exe --gtest_output=xml:reports/e2e.xml)
}

# The 32-bit program spends about a minute starting under the i386 emulator
# before its first line of code. It starts now, beside the suites before
# it, and waits for its turn (a line on its standard input, see
# tests/wine/main.cpp) before it touches the prefix's desktop.
mkfifo "$work/turn32"
exec 3<>"$work/turn32"
# It loads the plug-in of the release, unpacked below before its turn, too
# (tests/wine/release_test.cpp).
(MOVARA_AWAIT_TURN=1 MOVARA_RELEASE_DIR="$PWD/build/release/Movara-$release_version" e2e 32 3600 <"$work/turn32" >"$work/e2e32-run.txt" 2>&1; echo $? >"$work/e2e32-status") &
e2e32_job=$!
# Its turn: the line it waits for, then its output once it has ended.
e2e32_turn() {
  echo go >&3
  wait "$e2e32_job"
  cat "$work/e2e32-run.txt"
  return "$(cat "$work/e2e32-status" 2>/dev/null || echo 1)"
}

suite unit "" gtest:"$work/unit.xml" -- ./build/native/movara-unit --gtest_output=xml:"$work/unit.xml"
suite fuzz "every fuzz target for 10 s" junit:"$work/fuzz.xml" -- scripts/fuzz.sh 10 "$work/fuzz.xml"
suite dll32 "" junit:"$work/dll32.xml" -- scripts/check-dll.sh build/win32/Movara.fmx "$work/dll32.xml"
sed -n 's/^size  */   size: /p' "$work/dll32.txt"
# The release unpacked natively; its plug-in is loaded from there in the
# 32-bit suite.
suite release "" junit:"$work/release.xml" -- \
  python3 scripts/check-release.py "build/Movara-$release_version.zip" build/release docs "$work/release.xml"
suite dll64 "" junit:"$work/dll64.xml" -- scripts/check-dll.sh build/win64/Movara.fmx64 "$work/dll64.xml"
suite e2e64 "about two minutes" gtest:build/win64/reports/e2e.xml -- e2e 64 1800
suite e2e32 "the 32-bit program, started under the i386 emulator meanwhile, then about three and a half minutes of tests" \
  gtest:build/win32/reports/e2e.xml -- e2e32_turn
exec 3>&-

python3 scripts/report.py total "$totals"

#!/usr/bin/env bash
# Runs every test: the native unit tests, the fuzz targets, the checks of
# both DLLs and of the release, then the end-to-end suites under Wine, one
# process each: the 32-bit one, and beside it the reference's examples, the
# 64-bit one and MovaraTry.exe's tests in a copy of the Wine prefix on a
# display of their own.
# Results are counted from the runners' own reports (GoogleTest's XML, the
# JUnit of check-dll.sh, fuzz.sh, check-release.py and examples.py), never
# from their printed text; ends with one line "N passed, N failed" over all
# suites. A suite that reports no case, a skipped case, and a suite of the
# list below that left no count each count as a failure, with a line saying
# why.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/parts/env.sh
. scripts/parts/steps.sh

echo "test: building both plug-ins, the stand-in hosts, the suites and the unit tests (five to seven minutes the first time, seconds after)"
movara_prepare || { echo "0 passed, 1 failed"; exit 1; }
echo "test: packing the release (seconds)"
release=$(movara_pack_release) || { echo "packing failed"; echo "0 passed, 1 failed"; exit 1; }
bash scripts/parts/setup.sh side || { echo "0 passed, 1 failed"; exit 1; }

. scripts/parts/display.sh

work=$(mktemp -d)
totals=$work/totals
# Every suite this command runs: one that leaves no count fails the total.
expected_suites="unit fuzz dll32 release dll64 examples proof e2e64 files-xp try e2e32"
# Runs one suite: NAME, what to say before it, its reports (see
# scripts/parts/report.py), then "--" and the command.
suite() {
  local name=$1 say=$2; shift 2
  local reports=()
  while [ "$1" != "--" ]; do reports+=("$1"); shift; done
  shift
  local start=$SECONDS
  echo "== $name${say:+: $say}"
  "$@" >"$work/$name.txt" 2>&1
  local status=$?
  python3 scripts/parts/report.py suite "$name" "$status" "$work/$name.txt" "$totals" "${reports[@]}" ||
    echo "$name: scripts/parts/report.py broke (status $?); the suite is not counted"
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
release_dir="$PWD/build/release/$(basename "$release" .zip)"

# The 32-bit suite starts now, beside the suites before it, and waits for
# its turn. It loads the plug-in of the release, unpacked below before its
# turn, too (tests/wine/release_test.cpp).
e2e32() { MOVARA_RELEASE_DIR="$release_dir" e2e 32 3600; }
mkdir "$work/e2e32"
movara_start_awaiting_turn "$work/e2e32" e2e32

# The checks' proof runs beside the fuzz targets, which take their ten
# seconds whatever else runs; it is counted after the DLL checks.
scripts/parts/prove-checks.sh "$work/proof.xml" >"$work/proof-run.txt" 2>&1 &
proof_job=$!
proof_done() { wait "$proof_job"; local status=$?; cat "$work/proof-run.txt"; return "$status"; }

suite unit "" gtest:"$work/unit.xml" -- ./build/native/movara-unit --gtest_output=xml:"$work/unit.xml"
suite fuzz "every fuzz target for 10 s" junit:"$work/fuzz.xml" -- scripts/fuzz.sh 10 "$work/fuzz.xml"
# What ships: the plug-in and MovaraTry.exe beside it, checked alike.
check_shipped() {
  local status=0
  scripts/parts/check-dll.sh build/win32/Movara.fmx "$work/dll32.xml" || status=1
  scripts/parts/check-dll.sh build/win32/MovaraTry.exe "$work/try32.xml" || status=1
  return "$status"
}
suite dll32 "" junit:"$work/dll32.xml" junit:"$work/try32.xml" -- check_shipped
sed -n 's/^size  */   size: /p' "$work/dll32.txt"
# The release unpacked natively; its plug-in is loaded from there in the
# 32-bit suite.
suite release "" junit:"$work/release.xml" -- \
  python3 scripts/parts/check-release.py "$release" build/release docs "$work/release.xml"
suite dll64 "" junit:"$work/dll64.xml" -- scripts/parts/check-dll.sh build/win64/Movara.fmx64 "$work/dll64.xml"
suite proof "the checks above fed inputs that must fail" junit:"$work/proof.xml" -- proof_done

# The 64-bit programs run beside the 32-bit suite, in the copy of the prefix
# and on a display of their own: sharing either, the two would take the
# foreground window from each other. Their lines are printed at the end.
lane64() {
  unset DISPLAY
  export MOVARA_PREFIX=$MOVARA_SIDE_PREFIX
  . scripts/parts/display.sh
  # Every example and recipe of the reference, run as its page shows it, in
  # one 64-bit stand-in host.
  suite examples "every example of the reference in the 64-bit stand-in host (under a minute)" junit:"$work/examples.xml" -- \
    python3 scripts/parts/examples.py run docs build/win64/movara-host.exe "$work/examples.xml" build/win32/character-table.txt
  suite e2e64 "about two minutes" gtest:build/win64/reports/e2e.xml -- e2e 64 1800
  # The file dialog's cases once more with Wine reporting Windows XP to the
  # suite's copy under another name (scripts/parts/setup.sh): the dialogs
  # of XP, where the suite above meets the item dialog of later Windows.
  suite files-xp "the file dialog's cases with Wine reporting Windows XP (seconds)" \
    gtest:build/win64/reports/files-xp.xml -- bash -c 'cd build/win64 &&
      timeout 600 ../../scripts/wine-run.sh 64 ./movara-e2e-xp.exe --gtest_filter="FileDialog*:WhicheverInFront.WindowsOfThePluginsOwn*:WhicheverInFront.WindowsOwnDialogs*" \
        --gtest_output=xml:reports/files-xp.xml'
  # MovaraTry.exe run as a person runs it: the 64-bit one beside
  # Movara.fmx64 in every case (seconds each), then the packed 32-bit one of
  # the release once (its start under the emulator, about a minute). Here,
  # the 32-bit start takes the lane's spare time while the 32-bit suite runs.
  suite try "MovaraTry.exe: the 64-bit one's cases, then the release's 32-bit one once (about two minutes)" \
    gtest:build/win64/reports/try.xml -- \
    env MOVARA_RELEASE_DIR="$release_dir" bash -c 'cd build/win64 &&
      timeout 1800 ../../scripts/wine-run.sh 64 ./movara-try-test.exe --gtest_output=xml:reports/try.xml'
}
echo "== examples and e2e64: beside the 32-bit suite, printed when they end"
(lane64) >"$work/lane64.txt" 2>&1 &
lane64_job=$!
suite e2e32 "the 32-bit program, started under the i386 emulator meanwhile, then four to five minutes of tests" \
  gtest:build/win32/reports/e2e.xml -- movara_give_turn "$work/e2e32"
wait "$lane64_job"
cat "$work/lane64.txt"

# Its last line is the count; when report.py breaks there is none, and the
# command fails saying so.
summary=$(python3 scripts/parts/report.py total "$totals" $expected_suites)
status=$?
printf '%s\n' "$summary"
if ! tail -n 1 <<<"$summary" | grep -qE '^[0-9]+ passed, [0-9]+ failed$'; then
  echo "scripts/parts/report.py broke (status $status) before counting"
  echo "0 passed, 1 failed"
  exit 1
fi
exit "$status"

#!/usr/bin/env bash
# Shows that the test command's own checks can fail: feeds each of them an
# input that must fail and expects it to, naming why. A check that passed
# such an input would pass on nothing.
#   scripts/parts/prove-checks.sh [REPORT.xml]
# Needs the 32-bit build (build/win32: the plug-in, its debug file and the
# suite's copy with the test hooks) and the release archive (build/), from
# which the broken files are made: a copy with a byte changed, a truncated
# copy, a debug file of another build, an objdump that words its output
# differently, an archive with a page or the plug-in changed. One JUnit case per
# input; exit status 1 when a check let one pass.
set -uo pipefail
cd "$(dirname "$0")/../.."
. scripts/parts/junit.sh
report=${1:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dll=build/win32/Movara.fmx
tools=i686-w64-mingw32

# One case: its name, the text the failing check must print (an extended
# regular expression), then "--" and the command that must fail. The
# command starts at once, beside the others; `judge_all` waits for them
# and judges each in turn.
cases=()
expect_failure() {
  local case=$1 pattern=$2; shift 3
  cases+=("$case")
  printf '%s' "$pattern" >"$work/$case.pattern"
  ("$@" >"$work/$case.out" 2>&1; echo $? >"$work/$case.status") &
}

judge_all() {
  wait
  local case pattern output status
  for case in "${cases[@]}"; do
    pattern=$(cat "$work/$case.pattern")
    output=$(cat "$work/$case.out")
    status=$(cat "$work/$case.status")
    if [ "$status" -eq 0 ]; then
      echo "FAILED $case: passed an input that must fail"
      junit_case proof "$case" "passed an input that must fail: $(tail -n 3 <<<"$output" | tr '\n' ' ')"
    elif ! grep -qE -- "$pattern" <<<"$output"; then
      echo "FAILED $case: failed, but not with /$pattern/"
      junit_case proof "$case" "failed without saying /$pattern/: $(tail -n 3 <<<"$output" | tr '\n' ' ')"
    else
      echo "ok     $case: $(grep -m1 -E -- "$pattern" <<<"$output")"
      junit_case proof "$case"
    fi
  done
}

# A copy of the plug-in named FILE (and its debug file beside it), with
# python's bytes edit EDIT applied to the copy: `data` is a bytearray.
fixture() {
  local file=$1 edit=$2 from=${3:-$dll}
  cp "$from" "$work/$file" && cp "$from.debug" "$work/$file.debug" || return 1
  python3 - "$work/$file" "$edit" <<'EOF' || return 1
import struct, sys
path, edit = sys.argv[1], sys.argv[2]
data = bytearray(open(path, "rb").read())
pe = struct.unpack_from("<I", data, 0x3C)[0]
optional = pe + 24
magic = struct.unpack_from("<H", data, optional)[0]
directories = optional + (96 if magic == 0x10B else 112)
sections = optional + struct.unpack_from("<H", data, pe + 20)[0]
def offset(rva):
    for i in range(struct.unpack_from("<H", data, pe + 6)[0]):
        size, address, _, raw = struct.unpack_from("<IIII", data, sections + 40 * i + 8)
        if address <= rva < address + size:
            return rva - address + raw
    raise SystemExit("no section holds RVA 0x%x" % rva)
def rename(old, new):
    assert len(old) == len(new) and data.find(old) >= 0, "no %r in the file" % old
    data[:] = data.replace(old, new)
exec(edit)
open(path, "wb").write(bytes(data))
EOF
}

if ! [ -f "$dll" ] || ! [ -f "$dll.debug" ] || ! [ -f build/win32/Movara-hooks.fmx ] || ! [ -f build/win32/MovaraTry.exe ]; then
  junit_case proof build "no 32-bit build to make the broken files from (scripts/parts/build.sh)"
else
  # scripts/parts/check-dll.sh: one input per check.
  head -c 200 "$dll" >"$work/truncated.fmx" && cp "$dll.debug" "$work/truncated.fmx.debug"
  expect_failure dll-truncated 'FAILED Readable' -- scripts/parts/check-dll.sh "$work/truncated.fmx"
  # The first import descriptor zeroed: the table ends before its first DLL.
  fixture no-imports.fmx 'at = offset(struct.unpack_from("<I", data, directories + 8)[0]); data[at:at + 20] = bytes(20)'
  expect_failure dll-import-list-empty 'FAILED Imports.*no import read' -- scripts/parts/check-dll.sh "$work/no-imports.fmx"
  fixture gdi.fmx 'rename(b"USER32.dll\0", b"GDI32.dll\0\0")'
  expect_failure dll-imports-gdi32 'FAILED Imports.*GDI32' -- scripts/parts/check-dll.sh "$work/gdi.fmx"
  fixture not-on-xp.fmx 'rename(b"LoadStringA\0", b"LoadStringX\0")'
  expect_failure dll-import-xp-lacks 'FAILED ImportsOnXP.*LoadStringX' -- scripts/parts/check-dll.sh "$work/not-on-xp.fmx"
  fixture export.fmx 'rename(b"FMExternCallProc\0", b"FMExternCallProX\0")'
  expect_failure dll-export-renamed 'FAILED Exports.*FMExternCallProX' -- scripts/parts/check-dll.sh "$work/export.fmx"
  fixture vista.fmx 'struct.pack_into("<H", data, optional + 40, 6)'
  expect_failure dll-asks-for-vista 'FAILED WindowsVersion.*6\.[0-9]+ \(OSystemVersion\)' -- scripts/parts/check-dll.sh "$work/vista.fmx"
  # A binutils whose objdump words the header differently: the fields are
  # there, but not under the names this check reads.
  mkdir -p "$work/bin"
  printf '#!/usr/bin/env bash\nset -o pipefail\n%s "$@" | sed "s/^MajorOSystemVersion/MajorOperatingSystemVersion/"\n' \
    "$(command -v $tools-objdump)" >"$work/bin/$tools-objdump"
  chmod +x "$work/bin/$tools-objdump"
  fixture reworded.fmx 'pass'
  expect_failure dll-header-unparsed "FAILED WindowsVersion.*cannot read the header's OSystemVersion" -- \
    env PATH="$work/bin:$PATH" scripts/parts/check-dll.sh "$work/reworded.fmx"
  fixture garbled-debug.fmx 'pass' && head -c 4096 /dev/urandom >"$work/garbled-debug.fmx.debug"
  expect_failure dll-debug-unreadable 'FAILED Runtime.*cannot read the symbols' -- \
    scripts/parts/check-dll.sh "$work/garbled-debug.fmx"
  fixture runtime.fmx 'pass' &&
    printf 'void FMExternCallProc(void) {}\nvoid __cxa_throw(void) {}\n' |
    $tools-gcc -c -x c - -o "$work/runtime.fmx.debug"
  expect_failure dll-links-exceptions 'FAILED Runtime.*__cxa_throw' -- scripts/parts/check-dll.sh "$work/runtime.fmx"
  cp build/win32/Movara-hooks.fmx "$work/unstripped.fmx" && cp "$dll.debug" "$work/unstripped.fmx.debug"
  expect_failure dll-not-stripped 'FAILED Stripped.*carries debug sections' -- scripts/parts/check-dll.sh "$work/unstripped.fmx"
  # One byte over the limit, so that the limit itself is what fails it.
  fixture heavy.fmx 'data += bytes(max(0, 73729 - len(data)))'
  expect_failure dll-too-heavy 'FAILED Size' -- scripts/parts/check-dll.sh "$work/heavy.fmx"
  # MovaraTry.exe, which ships beside the plug-in, checked alike.
  fixture MovaraTry.exe 'rename(b"WriteConsoleW\0", b"WriteConsoleX\0")' build/win32/MovaraTry.exe
  expect_failure try-import-xp-lacks 'FAILED ImportsOnXP.*WriteConsoleX' -- scripts/parts/check-dll.sh "$work/MovaraTry.exe"
fi

# scripts/parts/check-release.py: an archive that opens and holds nothing.
python3 -c 'import zipfile, sys; zipfile.ZipFile(sys.argv[1], "w").close()' "$work/empty.zip"
expect_failure release-empty-archive 'holds no file' -- \
  python3 scripts/parts/check-release.py "$work/empty.zip" "$work/unpacked" docs

# scripts/parts/check-release.py: the built archive with one thing planted
# in a copy, one case per check of the reference and of the version
# information. `planted NAME FILE EDIT` copies the archive to NAME.zip with
# FILE (a path inside its folder) changed by python's EDIT on `text` (a
# page) or `data` (the plug-in's bytes).
release=$(ls build/Movara-*.zip 2>/dev/null | head -n 1)
planted() {
  local name=$1 file=$2 edit=$3
  python3 - "$release" "$work/$name.zip" "$file" "$edit" <<'EOF'
import sys, zipfile
source, target, file, edit = sys.argv[1:]
with zipfile.ZipFile(source) as old, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as new:
    names = old.namelist()
    path = names[0].split("/")[0] + "/" + file
    assert path in names, "no %s in the archive" % path
    for entry in names:
        data = old.read(entry)
        if entry == path:
            before = data
            text = data.decode("utf-8", "replace")
            data = bytearray(data)
            exec(edit)
            data = text.encode("utf-8") if data == before else bytes(data)
            assert data != before, "the edit changed nothing in %s" % file
        new.writestr(entry, data)
EOF
}
check_planted() {
  local name=$1 pattern=$2
  expect_failure "release-$name" "$pattern" -- \
    python3 scripts/parts/check-release.py "$work/$name.zip" "$work/unpacked-$name" docs
}
if [ -z "$release" ]; then
  junit_case proof release "no release archive to plant faults in (scripts/parts/steps.sh: movara_pack_release)"
else
  # A field named through a relationship, as later hosts write it.
  planted formula-relationship reference/quickstart.html \
    'text = text.replace("Set Field [&quot;gAntwort&quot;", "Set Field [&quot;Kunden::gAntwort&quot;", 1)'
  check_planted formula-relationship 'FAILED Formulas.*quickstart.html.*Kunden::gAntwort'
  # An input box offered a close box it does not have.
  planted close-box reference/dialogs.html 'text = text.replace("Esc or Alt+F4.", "Esc or the close box.", 1)'
  check_planted close-box 'FAILED CloseBox.*dialogs.html.*in Movara-InputBox'
  # A page whose style lets a long formula run out of a window 800 pixels
  # wide.
  planted too-wide reference/quickstart.html \
    'text = text.replace("white-space: pre-wrap;", "").replace("overflow-wrap: anywhere;", "").replace("word-wrap: break-word;", "")'
  check_planted too-wide 'FAILED Width.*quickstart.html.*wider than a window 800 pixels wide'
  # A build number that CHANGES.txt does not name: the build in the
  # fixed file version of the plug-in's version resource changed to 9.
  planted version-build Movara.fmx '
import struct
at = data.find(struct.pack("<I", 0xFEEF04BD))
assert at >= 0, "no fixed file information in the plug-in"
struct.pack_into("<H", data, at + 12, 9)'
  check_planted version-build 'FAILED Version.*CHANGES.txt names no entry for [0-9.]+, build 9'
  # CHANGES.txt without the mark that has Notepad on XP read it as UTF-8.
  planted text-mark CHANGES.txt 'assert data[:3] == b"\xef\xbb\xbf", "no mark to take off"; del data[:3]'
  check_planted text-mark 'FAILED Texts.*CHANGES.txt holds bytes beyond plain ASCII without a UTF-8 byte order mark'
fi

# scripts/parts/render-reference.py: a page whose table holds an answer's bar
# without its backslash, which would divide the cell and lose its text.
mkdir -p "$work/tree/host" && cp -r docs "$work/tree/docs" && cp host/function_list.inc "$work/tree/host/" &&
  sed -i 's/^| `#1\\|` text |/| `#1|` text |/' "$work/tree/docs/dialogs.md"
expect_failure reference-table-cells 'render-reference: dialogs.md:[0-9]+: a table row of 3 cells under a header of 2' -- \
  python3 scripts/parts/render-reference.py "$work/tree/docs" "$work/tree/out" build/win32/character-table.txt

# scripts/fuzz.sh: targets that were not built.
mkdir -p "$work/no-fuzz-build"
expect_failure fuzz-nothing-built 'was not built' -- env MOVARA_FUZZ_BUILD="$work/no-fuzz-build" scripts/fuzz.sh 1

# scripts/parts/report.py: a suite that ran no case, a skipped case, an expected
# suite without a count.
printf '<?xml version="1.0"?>\n<testsuite name="x" failures="0">\n</testsuite>\n' >"$work/none.xml"
expect_failure report-no-case 'hold no test case' -- bash -c \
  'python3 scripts/parts/report.py suite none 0 /dev/null "$1" junit:"$2" && python3 scripts/parts/report.py total "$1" none' \
  - "$work/none.totals" "$work/none.xml"
printf '%s\n' '<?xml version="1.0"?>' '<testsuites><testsuite name="Release">' \
  '<testcase name="Load" status="run" result="skipped" classname="Release"><skipped message="no folder"/></testcase>' \
  '<testcase name="Other" status="run" result="completed" classname="Release"/>' \
  '</testsuite></testsuites>' >"$work/skipped.xml"
expect_failure report-skipped-case 'skipped, and the test command runs every case: no folder' -- bash -c \
  'python3 scripts/parts/report.py suite e2e 0 /dev/null "$1" gtest:"$2" && python3 scripts/parts/report.py total "$1" e2e' \
  - "$work/skipped.totals" "$work/skipped.xml"
printf '<?xml version="1.0"?>\n<testsuite name="x"><testcase classname="a" name="b"/></testsuite>\n' >"$work/one.xml"
expect_failure report-suite-missing 'e2e32: no count of this suite' -- bash -c \
  'python3 scripts/parts/report.py suite unit 0 /dev/null "$1" junit:"$2" && python3 scripts/parts/report.py total "$1" unit e2e32' \
  - "$work/missing.totals" "$work/one.xml"

judge_all
junit_write "$report" proof
[ "$junit_failures" -eq 0 ]

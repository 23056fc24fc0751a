#!/usr/bin/env bash
# Checks a built plug-in: exports FMExternCallProc undecorated and nothing
# else (the suite's hooks stay in the suite's own copy), and imports nothing
# beyond the DLLs every Windows has.
#   scripts/check-dll.sh DLL [REPORT.xml]
# Prints a line per check and, given REPORT.xml, writes the results there as
# a JUnit report; the exit status is 1 when a check fails.
set -uo pipefail
dll=$1
report=${2:-}
name=$(basename "$dll")
allowed='^(KERNEL32|USER32|GDI32|ADVAPI32|COMCTL32|WS2_32|WSOCK32|msvcrt)\.dll$'
case $dll in
  *.fmx) objdump=i686-w64-mingw32-objdump ;;
  *) objdump=x86_64-w64-mingw32-objdump ;;
esac

escaped() { printf '%s' "$1" | sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g'; }

cases=""
failures=0
# One check: its name, then the failure's message, empty when it passed.
check() {
  local check=$1 failure=$2
  local testcase="<testcase classname=\"$check\" name=\"$(escaped "$name")\""
  if [ -z "$failure" ]; then
    echo "ok     $check.$name"
    cases+="  $testcase/>"$'\n'
  else
    echo "FAILED $check.$name: $failure"
    cases+="  $testcase><failure message=\"$(escaped "$failure")\"/></testcase>"$'\n'
    failures=$((failures + 1))
  fi
}

if dump=$($objdump -p "$dll" 2>&1); then
  imports=$(printf '%s\n' "$dump" | sed -n 's/^\s*DLL Name: //p')
  bad=$(printf '%s\n' "$imports" | grep -viE "$allowed" || true)
  check Imports "${bad:+imports $(echo $bad)}"
  # Not grep in a pipe: under pipefail a dump larger than the pipe could
  # fail on its writer's SIGPIPE.
  exports=$(sed -nE 's/^\s*\[\s*[0-9]+\] ([^ ]+)$/\1/p' <<<"$dump")
  check Exports "$([ "$exports" != FMExternCallProc ] && echo "exports $(echo $exports); expected FMExternCallProc alone")"
else
  check Readable "cannot read $dll"
fi

if [ -n "$report" ]; then
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<testsuite name="dll" failures="%d">\n%s</testsuite>\n' \
    "$failures" "$cases" >"$report"
fi
[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# Checks a built plug-in: exports FMExternCallProc undecorated and nothing
# else (the suite's hooks stay in the suite's own copy), and imports nothing
# beyond the DLLs every Windows has. Prints gtest-like lines.
set -uo pipefail
dll=$1
allowed='^(KERNEL32|USER32|GDI32|ADVAPI32|COMCTL32|WS2_32|WSOCK32|msvcrt)\.dll$'
case $dll in
  *.fmx) objdump=i686-w64-mingw32-objdump ;;
  *) objdump=x86_64-w64-mingw32-objdump ;;
esac
dump=$($objdump -p "$dll")
imports=$(printf '%s\n' "$dump" | sed -n 's/^\s*DLL Name: //p')
bad=$(printf '%s\n' "$imports" | grep -viE "$allowed" || true)
if [ -z "$bad" ]; then
  echo "[       OK ] Imports.$(basename "$dll") ($(echo $imports))"
else
  echo "[  FAILED  ] Imports.$(basename "$dll") (imports $(echo $bad))"
fi
exports=$(printf '%s\n' "$dump" | sed -nE 's/^\s*\[\s*[0-9]+\] ([^ ]+)$/\1/p')
if [ "$exports" = FMExternCallProc ]; then
  echo "[       OK ] Exports.$(basename "$dll") (FMExternCallProc)"
else
  echo "[  FAILED  ] Exports.$(basename "$dll") (exports $(echo $exports); expected FMExternCallProc alone)"
fi

#!/usr/bin/env bash
# Checks a built plug-in, or the MovaraTry.exe beside it, as they ship:
# - it exports FMExternCallProc undecorated and nothing else (the suite's
#   hooks stay in the suite's own copy);
# - it imports nothing beyond the DLLs every Windows has, and (the 32-bit
#   one, which ships) nothing that Windows XP SP3 lacks: every import is
#   looked up in scripts/parts/xp-exports/;
# - it imports nothing from GDI32: Wine counts no GDI objects, so the leak
#   suite could not see one leak; a GDI import needs a count of its own
#   first;
# - its PE header asks for no Windows newer than XP (5.1; 5.2, XP x64, for
#   the 64-bit one);
# - it carries no threading runtime and no C++ exception machinery: read
#   from the symbols of its debug file, which holds everything linked in;
# - it is stripped, its debug file beside it and named in its debug link;
# - the 32-bit plug-in weighs at most 72 KB (73,728 bytes), MovaraTry.exe
#   at most 100 KB: its size is printed.
#   scripts/parts/check-dll.sh DLL|MovaraTry.exe [REPORT.xml]
# Prints a line per check and, given REPORT.xml, writes the results there as
# a JUnit report; the exit status is 1 when a check fails. What it cannot
# read fails the check that needed it (an unreadable file or debug file, a
# header field or an import list it could not parse): a check never passes
# for want of something to look at. scripts/parts/prove-checks.sh feeds it a
# broken file for every check.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dll=$1
report=${2:-}
name=$(basename "$dll")
allowed='^(KERNEL32|USER32|ADVAPI32|COMCTL32|WS2_32|WSOCK32|msvcrt)\.dll$'
# MovaraTry.exe, the 32-bit program the release holds beside the plug-in,
# ships too: checked the same way, but a program exports nothing and its
# debug file shows its own entry point.
entry=FMExternCallProc
case $dll in
  *.exe) tools=i686-w64-mingw32; oldest=5.1; ceiling=102400; entry=wmain ;;
  *.fmx) tools=i686-w64-mingw32; oldest=5.1; ceiling=73728 ;;
  *) tools=x86_64-w64-mingw32; oldest=5.2; ceiling="" ;;
esac
exports_expected=$([ "$entry" = FMExternCallProc ] && echo FMExternCallProc)

. "$here/junit.sh"
# One check: its name, then the failure's message, empty when it passed.
check() {
  local check=$1 failure=$2
  if [ -z "$failure" ]; then
    echo "ok     $check.$name"
  else
    echo "FAILED $check.$name: $failure"
  fi
  junit_case "$check" "$name" "$failure"
}

# The names the import table asks for, one "DLL!Name" a line.
imported_names() {
  awk '/^[ \t]*DLL Name: / { dll = $3; next }
       dll != "" && /^[ \t]*$/ { dll = ""; next }
       dll != "" && $1 ~ /^[0-9a-f]+$/ && NF >= 3 { print dll "!" $3; next }
       dll != "" && $1 ~ /^[0-9a-f]+$/ && NF == 2 { print dll "!#" $2 }' <<<"$1"
}

# The imports that Windows XP SP3 does not export, as "DLL!Name": one awk
# over the export lists, not a search per import.
missing_on_xp() {
  awk -v lists="$here/xp-exports" '
    BEGIN {
      while ((getline name < (lists "/not-on-xp.txt")) > 0) lacking[tolower(name)] = 1
    }
    {
      split($0, part, "!")
      dll = tolower(part[1]); sub(/\.[^.]*$/, "", dll)
      if (!(dll in loaded)) {
        loaded[dll] = 1
        list = lists "/" dll ".txt"
        while ((getline name < list) > 0) exported[dll "!" name] = 1
        close(list)
      }
      if (!((dll "!" part[2]) in exported) || (tolower(dll "!" part[2]) in lacking)) print
    }'
}

# What comes from a header field of `objdump -p`, as "major.minor".
header_version() {
  local major minor
  major=$(sed -nE "s/^Major$2\s+([0-9]+)$/\1/p" <<<"$1")
  minor=$(sed -nE "s/^Minor$2\s+([0-9]+)$/\1/p" <<<"$1")
  echo "$major.$minor"
}
newer_than() { [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | tail -n 1)" != "$2" ]; }

if dump=$($tools-objdump -p "$dll" 2>&1); then
  imports=$(printf '%s\n' "$dump" | sed -n 's/^\s*DLL Name: //p')
  names=$(imported_names "$dump")
  if [ -z "$imports" ] || [ -z "$names" ]; then
    # Every build imports from KERNEL32 at least: an empty list is one this
    # script could not read.
    check Imports "no import read from the import table"
  else
    bad=$(printf '%s\n' "$imports" | grep -viE "$allowed" || true)
    gdi=$(grep -i '^GDI32\.dll!' <<<"$names" | sed 's/^[^!]*!//' || true)
    failure="${bad:+imports $(echo $bad)}"
    [ -n "$gdi" ] && failure+=" (from GDI32: $(echo $gdi); Wine counts no GDI objects, so the leak suite would not see one leak)"
    check Imports "$failure"
  fi
  if [ "$oldest" = 5.1 ]; then
    if [ -z "$names" ]; then
      check ImportsOnXP "no imported name read from the import table"
    else
      lacking=$(missing_on_xp <<<"$names")
      check ImportsOnXP "${lacking:+imports what Windows XP SP3 does not export: $(echo $lacking)}"
    fi
  fi
  # Not grep in a pipe: under pipefail a dump larger than the pipe could
  # fail on its writer's SIGPIPE.
  exports=$(sed -nE 's/^\s*\[\s*[0-9]+\] ([^ ]+)$/\1/p' <<<"$dump")
  check Exports "$([ "$exports" != "$exports_expected" ] && echo "exports '$(echo $exports)'; expected '$exports_expected' alone")"
  failure=""
  for field in OSystemVersion SubsystemVersion; do
    version=$(header_version "$dump" "$field")
    if ! [[ $version =~ ^[0-9]+\.[0-9]+$ ]]; then
      failure+="cannot read the header's $field; "
    elif newer_than "$version" "$oldest"; then
      failure+="asks for Windows $version ($field), newer than $oldest; "
    fi
  done
  check WindowsVersion "${failure%; }"
else
  check Readable "cannot read $dll"
fi

debug="$dll.debug"
if [ -f "$debug" ]; then
  # The threading runtime (libwinpthread), libstdc++'s exceptions, the
  # unwinder and the demangler, by the names each of them defines.
  # A debug file nm cannot read, or one without symbols, would show none of
  # them: that is no proof.
  if symbols=$($tools-nm "$debug" 2>&1) && grep -qE " _?$entry\$" <<<"$symbols"; then
    linked=$(grep -oE ' _*(pthread_[a-z_]+|__cxa_[a-z_]+|_Unwind_[A-Za-z]+|__gxx_personality_[a-z0-9]+|__gcclibcxx_demangle_callback)$' <<<"$symbols" |
      sort -u | head -n 8 || true)
    check Runtime "${linked:+links a threading runtime or C++ exception machinery: $(echo $linked)}"
  else
    check Runtime "cannot read the symbols of $debug (no $entry among them)"
  fi
  failure=""
  if $tools-objdump -h "$dll" | grep -qE ' \.debug_'; then failure="carries debug sections; "; fi
  if [ -n "$($tools-nm "$dll" 2>/dev/null)" ]; then failure+="carries a symbol table; "; fi
  # The link's bytes from the section dump: the hex columns end where two
  # spaces set off the text column.
  link=$($tools-objdump -s -j .gnu_debuglink "$dll" 2>/dev/null |
    sed -nE 's/^ [0-9a-f]+ (([0-9a-f]+ )*[0-9a-f]+)  .*/\1/p' | tr -d ' \n' | sed 's/../\\x&/g')
  link=$(printf '%b' "$link" | tr '\0' '\n' | head -n 1)
  [ "$link" = "$name.debug" ] || failure+="its debug link names '$link', not $name.debug; "
  check Stripped "${failure%; }"
else
  check Runtime "no debug file $debug beside it"
  check Stripped "no debug file $debug beside it"
fi

grouped() { sed -E ':a; s/([0-9])([0-9]{3})($|,)/\1,\2\3/; ta' <<<"$1"; }
if [ -f "$dll" ]; then
  size=$(stat -c %s "$dll")
  if [ -n "$ceiling" ]; then
    echo "size   $name is $(grouped "$size") bytes stripped (at most $(grouped "$ceiling")), its debug file beside it"
    check Size "$([ "$size" -gt "$ceiling" ] && echo "$(grouped "$size") bytes, more than $(grouped "$ceiling")")"
  else
    echo "size   $name is $(grouped "$size") bytes stripped, its debug file beside it"
  fi
fi

junit_write "$report" dll
[ "$junit_failures" -eq 0 ]

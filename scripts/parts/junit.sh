# Sourced by the check scripts whose results the test command counts
# (scripts/parts/report.py reads JUnit reports):
#   junit_case CLASS NAME [FAILURE]   one test, failed when FAILURE is given
#   junit_write FILE SUITE            the report of every case so far; no
#                                     file when FILE is empty
# junit_failures counts the failed cases.
junit_cases=""
junit_failures=0

junit_escaped() { printf '%s' "$1" | sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g'; }

junit_case() {
  local testcase="<testcase classname=\"$(junit_escaped "$1")\" name=\"$(junit_escaped "$2")\""
  if [ -z "${3:-}" ]; then
    junit_cases+="  $testcase/>"$'\n'
  else
    junit_cases+="  $testcase><failure message=\"$(junit_escaped "$3")\"/></testcase>"$'\n'
    junit_failures=$((junit_failures + 1))
  fi
}

junit_write() {
  [ -n "$1" ] || return 0
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<testsuite name="%s" failures="%d">\n%s</testsuite>\n' \
    "$2" "$junit_failures" "$junit_cases" >"$1"
}

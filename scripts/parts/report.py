#!/usr/bin/env python3
"""Counts test results from the runners' own reports, for scripts/test.sh.

  report.py suite NAME STATUS LOG TOTALS REPORT...
      Reads the reports of one suite, prints its failures and a count, and
      adds the count to the TOTALS file. STATUS is the exit status of the
      suite's command, LOG its output. Each REPORT is one of
        gtest:FILE             a GoogleTest XML report (--gtest_output=xml)
        junit:FILE             a JUnit XML report (ctest --output-junit,
                               scripts/parts/check-dll.sh)
        program:TEST=FILE      the ctest test TEST is a GoogleTest program
                               whose own report is FILE: its tests count in
                               place of the one ctest line
      A suite whose report is missing or unreadable, that reports no test
      case at all, or whose command failed while its reports show no
      failure, counts one failure more. A skipped or disabled case counts
      as failed: the test command runs every case it has.
  report.py total TOTALS SUITE...
      Prints "N passed, N failed" over every suite; every SUITE named that
      left no count in TOTALS counts one failure. Exit status 1 when any
      test failed.
"""
import json
import os
import sys
import xml.etree.ElementTree as ElementTree


class Count:
    def __init__(self):
        self.passed = 0
        self.failed = []  # (name, text)
        self.problems = []  # what makes the suite itself a failure

    def cases(self):
        return self.passed + len(self.failed)


def last_lines(text, lines):
    rows = text.rstrip().splitlines()
    return "\n".join(["..."] + rows[-lines:] if len(rows) > lines else rows)


def indented(text):
    return "\n".join("    " + row for row in text.splitlines())


def read_xml(path, count):
    """The root of an XML report, or None with the problem noted."""
    if not os.path.exists(path):
        count.problems.append("no report " + path + " (did the program crash?)")
        return None
    try:
        return ElementTree.parse(path).getroot()
    except ElementTree.ParseError as error:
        count.problems.append("unreadable report " + path + ": " + str(error))
        return None


def testcases(root):
    return root.iter("testcase")


def failure_text(case):
    texts = []
    for failure in list(case.iter("failure")) + list(case.iter("error")):
        texts.append(failure.get("message") or (failure.text or "").strip() or "failed")
    return "\n".join(texts)


def skipped_text(case):
    """Why a case did not run, or "" when it ran."""
    skipped = case.find("skipped")
    if case.get("result") in ("skipped", "suppressed") or case.get("status") == "notrun" or skipped is not None:
        why = (skipped.get("message") or (skipped.text or "").strip()) if skipped is not None else ""
        return "skipped, and the test command runs every case" + (": " + why if why else "")
    return ""


def add_gtest(path, count):
    root = read_xml(path, count)
    if root is None:
        return
    for case in testcases(root):
        name = case.get("classname", "") + "." + case.get("name", "")
        text = skipped_text(case) or failure_text(case)
        if text:
            count.failed.append((name, text))
        else:
            count.passed += 1


def add_junit(path, programs, count):
    root = read_xml(path, count)
    if root is None:
        return
    for case in testcases(root):
        name = case.get("name", "")
        failed = case.get("status") in ("fail", "notrun") or failure_text(case) != "" or skipped_text(case) != ""
        output = last_lines(case.findtext("system-out") or skipped_text(case) or failure_text(case), 20)
        if name in programs:
            before = len(count.failed) + len(count.problems)
            add_gtest(programs[name], count)
            if failed and len(count.failed) + len(count.problems) == before:
                count.failed.append((name, "the program failed though its own report shows no failure\n" + output))
            continue
        if failed:
            count.failed.append((name, output))
        else:
            count.passed += 1


def suite(name, status, log, totals, reports):
    count = Count()
    programs = {}
    for report in reports:
        kind, _, rest = report.partition(":")
        if kind == "program":
            test, _, path = rest.partition("=")
            programs[test] = path
    for report in reports:
        kind, _, path = report.partition(":")
        if kind == "gtest":
            add_gtest(path, count)
        elif kind == "junit":
            add_junit(path, programs, count)
        elif kind != "program":
            count.problems.append("unknown report kind " + report)
    if count.cases() == 0 and not count.problems:
        count.problems.append("its reports hold no test case: a suite that ran nothing has proved nothing")
    if status != 0 and not count.failed and not count.problems:
        count.problems.append("ended with status %d though no test failed" % status)
    for test, text in count.failed:
        print("[  FAILED  ] %s\n%s" % (test, indented(text)))
    if count.problems:
        for problem in count.problems:
            print("%s: %s" % (name, problem))
        if os.path.exists(log):
            with open(log, errors="replace") as output:
                print(indented(last_lines(output.read(), 20)))
    failed = len(count.failed) + (1 if count.problems else 0)
    with open(totals, "a") as file:
        file.write(json.dumps({"suite": name, "passed": count.passed, "failed": failed}) + "\n")
    return count.passed, failed


def total(totals, expected):
    passed = failed = 0
    counted = set()
    if os.path.exists(totals):
        with open(totals) as file:
            for line in file:
                entry = json.loads(line)
                passed += entry["passed"]
                failed += entry["failed"]
                counted.add(entry["suite"])
    for name in expected:
        if name not in counted:
            print("%s: no count of this suite (its report step did not run or broke)" % name)
            failed += 1
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


def main(arguments):
    if len(arguments) >= 6 and arguments[0] == "suite":
        passed, failed = suite(arguments[1], int(arguments[2]), arguments[3], arguments[4], arguments[5:])
        print("-- %s: %d passed, %d failed" % (arguments[1], passed, failed), end="")
        return 0
    if len(arguments) >= 2 and arguments[0] == "total":
        return total(arguments[1], arguments[2:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

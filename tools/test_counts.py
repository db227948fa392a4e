#!/usr/bin/env python3
"""Counts the test cases of one ctest run from its JUnit report.

ctest sees one entry per runner (a GoogleTest program, a Python test file, a
fuzz target); the cases are counted from each runner's own closing summary.
An entry that left no summary counts the cases it finished plus one failure;
an entry ctest failed although its summary shows none (a crash on exit, a
timeout) adds one failure.

    test_counts.py REPORT.xml   prints "PASSED FAILED SKIPPED"
"""
import re
import sys
import xml.etree.ElementTree as ET


def _int(m, default=0):
    return int(m.group(1)) if m else default


def gtest(out):
    ran = re.findall(r"^\[==========\] (\d+) tests? from .* ran\.", out, re.M)
    if not ran:
        return None
    # The last summary: a program may print several when it repeats.
    tail = out[out.rfind("[==========]"):]
    passed = _int(re.search(r"^\[  PASSED  \] (\d+) tests?\.", tail, re.M))
    failed = _int(re.search(r"^\[  FAILED  \] (\d+) tests?, listed below", tail, re.M))
    skipped = _int(re.search(r"^\[  SKIPPED \] (\d+) tests?, listed below", tail, re.M))
    return passed, failed, skipped


def gtest_unfinished(out):
    """A GoogleTest program that stopped before its summary: what it finished."""
    if "[ RUN      ]" not in out:
        return None
    passed = len(re.findall(r"^\[       OK \] ", out, re.M))
    failed = len(re.findall(r"^\[  FAILED  \] \S+ \(\d+ ms\)", out, re.M))
    skipped = len(re.findall(r"^\[  SKIPPED \] \S+ \(\d+ ms\)", out, re.M))
    return passed, failed + 1, skipped


def unittest(out):
    ran = re.findall(r"^Ran (\d+) tests? in ", out, re.M)
    if not ran:
        return None
    total = int(ran[-1])
    tail = out[out.rfind("Ran "):]
    status = re.search(r"^(OK|FAILED)\b(.*)$", tail, re.M)
    if not status:
        return None
    detail = status.group(2)
    failed = _int(re.search(r"failures=(\d+)", detail)) + _int(re.search(r"errors=(\d+)", detail))
    failed += _int(re.search(r"unexpected successes=(\d+)", detail))
    skipped = _int(re.search(r"skipped=(\d+)", detail))
    return total - failed - skipped, failed, skipped


def pytest(out):
    line = re.findall(r"^=+ (.*\b(?:passed|failed|error|errors|skipped)\b.*) in [\d.]+s.* =+$", out, re.M)
    if not line:
        return None
    words = dict((k, int(n)) for n, k in re.findall(r"(\d+) (\w+)", line[-1]))
    failed = words.get("failed", 0) + words.get("error", 0) + words.get("errors", 0)
    return words.get("passed", 0), failed, words.get("skipped", 0)


def count(out, ctest_passed):
    for reader in (gtest, unittest, pytest, gtest_unfinished):
        got = reader(out)
        if got is not None:
            passed, failed, skipped = got
            if not ctest_passed and failed == 0:
                failed = 1
            return passed, failed, skipped
    return (1, 0, 0) if ctest_passed else (0, 1, 0)


def main(path):
    totals = [0, 0, 0]
    for case in ET.parse(path).getroot().iter("testcase"):
        status = case.get("status", "")
        if status == "disabled":
            continue
        out = "".join(e.text or "" for e in case.iter("system-out"))
        got = count(out, status == "run" and case.find("failure") is None)
        totals = [t + g for t, g in zip(totals, got)]
    print(*totals)


if __name__ == "__main__":
    main(sys.argv[1])

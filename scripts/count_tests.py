#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Counts one ctest run's results in test cases: an entry that ran a
GoogleTest suite counts its cases (from the suite's JSON report), any other
entry counts once. Prints "passed skipped failed".
    count_tests.py CTEST_JUNIT_XML REPORTS_FOLDER"""
import json
import os
import sys
import xml.etree.ElementTree as ET


def suite_cases(report):
    """(passed, skipped, failed) of the cases in a GoogleTest JSON report."""
    counts = [0, 0, 0]
    with open(report, encoding="utf-8") as f:
        for suite in json.load(f)["testsuites"]:
            for case in suite["testsuite"]:
                if case.get("failures"):
                    counts[2] += 1
                elif case["result"] == "SKIPPED":
                    counts[1] += 1
                elif case["result"] == "COMPLETED":
                    counts[0] += 1
    return counts


def main(junit, reports):
    totals = [0, 0, 0]
    for entry in ET.parse(junit).getroot().iter("testcase"):
        status = entry.get("status")
        report = os.path.join(reports, entry.get("name") + ".json")
        if status == "run" and os.path.exists(report):
            counts = suite_cases(report)
        elif status == "run":
            counts = [1, 0, 0]
        elif status in ("notrun", "disabled") or entry.find("skipped") is not None:
            counts = [0, 1, 0]
        else:
            counts = [0, 0, 1]
        totals = [t + c for t, c in zip(totals, counts)]
    print(*totals)


if __name__ == "__main__":
    main(*sys.argv[1:])

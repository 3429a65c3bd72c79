#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The README reads in English up to its section of the Russian windows
(no Cyrillic before it), shows every picture in docs/ and no picture that
is missing, and starts with the two commands it promises."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
text = (root / "README.md").read_text(encoding="utf-8")
failures = []

russian_section = text.find("\n## The Russian windows")
if russian_section < 0:
    failures.append("no section of the Russian windows")
for number, line in enumerate(text[:russian_section].splitlines(), 1):
    if re.search("[\u0400-\u04ff]", line):
        failures.append(f"line {number} holds Cyrillic before the Russian section: {line}")

shown = set(re.findall(r"!\[[^\]]*\]\((docs/[^)]+)\)", text))
for picture in sorted(shown):
    if not (root / picture).is_file():
        failures.append(f"the picture {picture} is missing")
for picture in sorted(p.relative_to(root).as_posix() for p in (root / "docs").rglob("*.png")):
    if picture not in shown:
        failures.append(f"docs has {picture}, which the README does not show")

commands = re.search(r"```sh\n(.*?)```", text, re.S)
if commands is None or [line.split()[0] for line in commands.group(1).splitlines()] != ["scripts/run.sh", "scripts/test.sh"]:
    failures.append("the README does not start with scripts/run.sh and scripts/test.sh")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)

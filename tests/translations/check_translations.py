#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The translation files against the code: fails when lupdate would change
them (a text added, changed or gone without the .ts following), when an
entry is unfinished, when a Russian text in the code is not one that
goes through the translation, and when a line of a .ts is longer than a
distribution's checks take (lintian: 512 bytes).

    check_translations.py ROOT LUPDATE
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(sys.argv[1])
LUPDATE = sys.argv[2]
FOLDERS = ["calc", "toolkit", "ui", "app"]
CYRILLIC = re.compile("[\u0400-\u04FF№]")
# Said before Qt, and with it any translation, has started, or when no
# memory is left to translate with: written in both languages at once.
BOTH_LANGUAGES = [
    ("toolkit/PlatformStart.cpp", "%s: нет дисплея"),
    ("toolkit/PlatformStart.cpp", "%s: оконная система Qt не запустилась"),
    ("toolkit/PlatformStart.cpp", "%s: нет модуля Wayland для Qt"),
    ("toolkit/TApplication.cpp", "Недостаточно памяти даже для сообщения об ошибке."),
]

failures = []


def up_to_date():
    with tempfile.TemporaryDirectory() as folder:
        for ts in (ROOT / "translations").glob("*.ts"):
            shutil.copy(ts, folder)
        subprocess.run(["bash", str(ROOT / "scripts/translations.sh"), LUPDATE, folder], check=True)
        for ts in (ROOT / "translations").glob("*.ts"):
            fresh = pathlib.Path(folder, ts.name).read_text(encoding="utf-8")
            if fresh != ts.read_text(encoding="utf-8"):
                failures.append(f"{ts.name} is not what lupdate makes of the code: run scripts/translations.sh "
                                f"and translate what it adds")


def sources():
    found = set()
    for ts in (ROOT / "translations").glob("*.ts"):
        for message in ET.parse(ts).getroot().iter("message"):
            source = message.findtext("source")
            found.add(source)
            translation = message.find("translation")
            kind = translation.get("type")
            forms = translation.findall("numerusform") or [translation]
            if kind in ("unfinished", "vanished", "obsolete") or any(not (f.text or "").strip() for f in forms):
                failures.append(f"{ts.name}: unfinished: {source}")
    return found


# The string literals of a C++ file, adjacent ones joined as the compiler
# joins them, with the line each starts on; comments and characters skipped.
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|\s+|.', re.S)


def unescaped(body):
    escapes = {"n": "\n", "t": "\t", '"': '"', "'": "'", "\\": "\\"}
    return re.sub(r"\\(u[0-9A-Fa-f]{4}|.)",
                  lambda m: chr(int(m.group(1)[1:], 16)) if len(m.group(1)) == 5 else escapes.get(m.group(1), m.group(0)),
                  body)


def literals(text):
    joined, start, line = None, 0, 1
    for match in TOKEN.finditer(text):
        token = match.group(0)
        if token.startswith('"'):
            body = unescaped(token[1:-1])
            if joined is None:
                joined, start = body, line
            else:
                joined += body
        elif not token.isspace() and not token.startswith("//") and not token.startswith("/*"):
            if joined is not None:
                yield start, joined
            joined = None
        line += token.count("\n")
    if joined is not None:
        yield start, joined


def bypassing(known):
    for folder in FOLDERS:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            name = path.relative_to(ROOT).as_posix()
            for line, text in literals(path.read_text(encoding="utf-8")):
                if not CYRILLIC.search(text) or text in known:
                    continue
                if any(name == where and text.startswith(start) for where, start in BOTH_LANGUAGES):
                    continue
                failures.append(f"{name}:{line}: a text not translated: {text}")


# lintian's very-long-line-length-in-source-file: a text that long is
# better split into messages anyway.
MOST_BYTES = 512


def short_lines():
    for ts in sorted((ROOT / "translations").glob("*.ts")):
        for number, line in enumerate(ts.read_bytes().split(b"\n"), 1):
            if len(line) > MOST_BYTES:
                failures.append(f"{ts.name}:{number}: {len(line)} bytes, more than {MOST_BYTES}: split the text")


up_to_date()
bypassing(sources())
short_lines()
for failure in failures:
    print(failure)
print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
sys.exit(1 if failures else 0)

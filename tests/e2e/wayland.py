# SPDX-License-Identifier: GPL-3.0-or-later
"""The program in a Wayland session, read and driven over AT-SPI alone (no
X tools reach it there): Task 1 computed and its answer read, Task 3
computed and its table read; the compositor's screenshots before the
program's windows and with them must differ by at least a window's pixels.
Run with the system's python3 (pyatspi), in a session with the AT-SPI bus,
in the folder where weston-screenshooter leaves its pictures.
"""
import glob
import os
import struct
import subprocess
import sys
import time
import zlib

import pyatspi

from screen_reader import fail, find, named, press, program, wait_for


def reads(what, node, expected):
    deadline = time.time() + 10
    while time.time() < deadline and node.name != expected:
        time.sleep(0.1)
    if node.name != expected:
        fail(what + " reads " + repr(node.name) + ", not " + repr(expected))


def pixels(path):
    """The RGB(A) bytes of an 8-bit PNG, its filters undone."""
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", data[pos + 8:pos + 18])
        elif kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    if depth != 8 or colour not in (2, 6):
        fail("a screenshot PNG of another kind: depth %d, colour %d" % (depth, colour))
    step = 3 if colour == 2 else 4
    raw, stride, rows, previous = zlib.decompress(idat), width * step, [], bytearray(width * step)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up, corner = previous[i], previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[i] = (line[i] + near[2]) & 0xFF
        rows.append(bytes(line))
        previous = line
    return [row[x:x + 3] for row in rows for x in range(0, stride, step)]


def screenshot():
    before = set(glob.glob("wayland-screenshot-*.png"))
    subprocess.run(["weston-screenshooter"], check=True, capture_output=True)
    time.sleep(0.2)
    made = sorted(set(glob.glob("wayland-screenshot-*.png")) - before)
    if not made:
        fail("weston-screenshooter made no picture")
    shot = pixels(made[-1])
    os.remove(made[-1])
    return shot


def settled_desktop():
    """The desktop once the shell has drawn it (two pictures alike); the
    program is started then (the file "desktop-ready" tells it)."""
    shot = screenshot()
    for _ in range(50):
        time.sleep(0.2)
        again = screenshot()
        if again == shot:
            open("desktop-ready", "w").close()
            return shot
        shot = again
    fail("the desktop never settled")


def main():
    desktop = settled_desktop()
    app = wait_for("program on the AT-SPI bus", program(sys.argv[1]), seconds=30)
    menu = wait_for("main window", lambda: find(app, named("ЛР№3. Главная форма.", pyatspi.ROLE_FRAME)))
    press(wait_for("button Задача 1", lambda: find(menu, named("Задача 1", pyatspi.ROLE_PUSH_BUTTON))))
    task1 = wait_for("Task 1 window", lambda: find(app, named("Задача № 1. Ветвления.", pyatspi.ROLE_FRAME)))
    wait_for("box f", lambda: find(task1, named("f", pyatspi.ROLE_TEXT))).queryEditableText().setTextContents("0,6")
    wait_for("box Q", lambda: find(task1, named("Q", pyatspi.ROLE_TEXT))).queryEditableText().setTextContents("0,1")
    press(find(task1, named("Вычислить", pyatspi.ROLE_PUSH_BUTTON)))
    answer = wait_for("answer", lambda: find(task1, lambda n: n.name.startswith("Ответ: rez = ")
                                             and n.name != "Ответ: rez = " and n.getRole() == pyatspi.ROLE_LABEL))
    reads("the answer", answer, "Ответ: rez = -0,8675")
    print("ok: Task 1 computed on Wayland")

    press(find(menu, named("Задача 2", pyatspi.ROLE_PUSH_BUTTON)))
    task3 = wait_for("Task 3 window", lambda: find(app, named("Задача № 3.", pyatspi.ROLE_FRAME)))
    table = wait_for("table", lambda: find(task3, lambda n: n.getRole() == pyatspi.ROLE_TABLE))
    press(find(task3, named("Вычислить", pyatspi.ROLE_PUSH_BUTTON)))
    deadline = time.time() + 10
    while time.time() < deadline and table.description != "10 строк":
        time.sleep(0.1)
    if table.description != "10 строк":
        fail("the table is described as " + repr(table.description))
    cells = table.queryTable()
    last = [cells.getAccessibleAt(cells.nRows - 1, col).name for col in range(cells.nColumns)]
    if last != ["1,0", "0,438825", "0,437643", "0,001182"]:
        fail("the table's last row reads " + repr(last))
    print("ok: Task 3 computed on Wayland, its last row read: " + " ".join(last))

    changed = sum(1 for a, b in zip(desktop, screenshot()) if a != b)
    if changed < 200 * 200:
        fail("the screenshot shows the windows in only %d pixels" % changed)
    print("ok: the screenshot shows the windows (%d pixels)" % changed)


if __name__ == "__main__":
    main()

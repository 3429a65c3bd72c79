#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The click of a = -1, b = 1, h = 0,000002, n = 10 timed from outside: from
Enter sent through XTest (from this process: no program starts for each
key) until the grid, read over AT-SPI, shows the new table: its
description counting 994 150 rows. Three clicks: the first of a program
just started, with no table formed before (a new program each run); the
first after a small table (h = 0,0002, made before each); a re-click at
n = 9 over the full table, until its first S changes. Then the plot of
that table, from Ctrl+G until its window shows over AT-SPI, against the
re-click. Against the literal loop on one thread."""

import os
import re
import statistics
import subprocess
import sys
import time

import pyatspi
from Xlib import X, XK, display
from Xlib.ext import xtest

sys.path.insert(0, __file__.rsplit("/", 3)[0] + "/tests/e2e")
from screen_reader import find, named, press, wait_for  # noqa: E402


def spread(values):
    return "%.3f (%.3f to %.3f)" % (statistics.median(values), min(values), max(values))


def rows_of(table):
    return int(re.sub(r"\D", "", table.description) or "0")


def started(path):
    """The program, started with the accessibility bridge on, in Russian."""
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="ru_RU.UTF-8")
    return subprocess.Popen([path], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def task3_of(running, name):
    """Task 3's window of the program with that process, and its grid and boxes."""
    app = wait_for("program on the AT-SPI bus", lambda: find(
        pyatspi.Registry.getDesktop(0), lambda n: n.getRole() == pyatspi.ROLE_APPLICATION and n.name == name
        and n.get_process_id() == running.pid), seconds=30)
    menu = wait_for("main window", lambda: find(app, named("ЛР№3. Главная форма.", pyatspi.ROLE_FRAME)))
    press(wait_for("button Задача 2", lambda: find(menu, named("Задача 2", pyatspi.ROLE_PUSH_BUTTON))))
    task3 = wait_for("Task 3 window", lambda: find(app, named("Задача № 3.", pyatspi.ROLE_FRAME)))
    table = wait_for("the grid", lambda: find(task3, lambda n: n.getRole() == pyatspi.ROLE_TABLE))
    boxes = {box: wait_for("box " + box, lambda box=box: find(task3, named(box, pyatspi.ROLE_TEXT)))
             for box in ("a", "b", "h", "n")}
    for box, text in (("a", "-1"), ("b", "1"), ("h", "0,000002"), ("n", "10")):
        boxes[box].queryEditableText().setTextContents(text)
    return app, table, boxes


def showing(node):
    return node is not None and node.getState().contains(pyatspi.STATE_SHOWING)


def main():
    path, runs, literal_before, literal = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    name = os.path.basename(path)
    x = display.Display()

    def key(name, held=None):
        codes = [x.keysym_to_keycode(XK.string_to_keysym(k)) for k in ([held] if held else []) + [name]]
        for code in codes:
            xtest.fake_input(x, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(x, X.KeyRelease, code)
        x.sync()

    def click_until(table, done):
        subprocess.run(["wmctrl", "-a", "Задача № 3."], check=True)
        time.sleep(0.2)
        pressed = time.monotonic()
        key("Return")
        while not done():
            if time.monotonic() - pressed > 60:
                sys.exit("FAIL: no new table within 60 s; the grid says " + repr(table.description))
            time.sleep(0.001)
        return time.monotonic() - pressed

    def first_s(table):
        return table.queryTable().getAccessibleAt(1, 2).name

    fresh, first, again = [], [], []
    for _ in range(runs):
        running = started(path)
        _, table, _ = task3_of(running, name)
        time.sleep(1)  # the user's reading and typing: start-up has settled
        fresh.append(click_until(table, lambda: rows_of(table) == 994150))
        running.terminate()
        running.wait()
    running = started(path)
    app, table, boxes = task3_of(running, name)
    for _ in range(runs):
        boxes["n"].queryEditableText().setTextContents("10")
        boxes["h"].queryEditableText().setTextContents("0,0002")
        click_until(table, lambda: rows_of(table) == 10002)
        boxes["h"].queryEditableText().setTextContents("0,000002")
        first.append(click_until(table, lambda: rows_of(table) == 994150))
        # Over the full table, another n: the same rows, another S.
        shown = first_s(table)
        boxes["n"].queryEditableText().setTextContents("9")
        again.append(click_until(table, lambda: first_s(table) != shown))
    # The plot of the full table, from the grid's Ctrl+G; closed (Esc) before each.
    plots = []

    def plot_window():  # among the program's windows: below Task 3's lie a million cells
        return next((w for w in app if w.getRole() == pyatspi.ROLE_FRAME and w.name.startswith("График: ")), None)
    for _ in range(runs):
        subprocess.run(["wmctrl", "-a", "Задача № 3."], check=True)
        at = table.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xtest.fake_input(x, X.MotionNotify, x=at.x + at.width // 2, y=at.y + at.height // 2)
        xtest.fake_input(x, X.ButtonPress, 1)
        xtest.fake_input(x, X.ButtonRelease, 1)  # a cell of the grid, whose keys Ctrl+G is
        x.sync()
        time.sleep(0.2)
        pressed = time.monotonic()
        key("g", held="Control_L")
        while not showing(plot_window()):
            if time.monotonic() - pressed > 60:
                sys.exit("FAIL: no plot window within 60 s")
            time.sleep(0.001)
        plots.append(time.monotonic() - pressed)
        time.sleep(0.3)
        subprocess.run(["wmctrl", "-a", "График: "], check=True)
        time.sleep(0.2)
        key("Escape")
        wait_for("the plot window closed", lambda: not showing(plot_window()))
    running.terminate()
    running.wait()
    # What sending a key costs by itself, until the X server has it: at
    # most this much of every figure above.
    keys = []
    for _ in range(runs):
        pressed = time.monotonic()
        key("Shift_L")
        keys.append(time.monotonic() - pressed)
    x.close()
    loop = [float(s) for s in literal_before.split()]
    loop += [float(s) for s in subprocess.run([literal, "3"], check=True, capture_output=True,
                                              text=True).stdout.split()]
    median = statistics.median(loop)
    print("literal loop, one thread               " + spread(loop) + " s")
    for what, times in (("first click of a new program", fresh), ("first click over a small table", first),
                        ("re-click over the full table", again)):
        print("%-39s" % what + spread(times) + " s, " + spread([t / median for t in times]) +
              " times the literal loop")
    print("%-39s" % "plot of the full table" + spread(plots) + " s, " +
          spread([t / statistics.median(again) for t in plots]) + " times the re-click")
    print("  sending a key (XTest), at most        " + spread(keys) + " s of each")


if __name__ == "__main__":
    main()

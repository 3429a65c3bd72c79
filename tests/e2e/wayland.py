"""The program in a Wayland session, read and driven over AT-SPI alone (no
X tools reach it there): Task 1 computed and its answer read, Task 3
computed and its table read.
Run with the system's python3 (pyatspi), in a session with the AT-SPI bus.
"""
import sys
import time

import pyatspi

from screen_reader import fail, find, named, press, program, wait_for


def reads(what, node, expected):
    deadline = time.time() + 10
    while time.time() < deadline and node.name != expected:
        time.sleep(0.1)
    if node.name != expected:
        fail(what + " reads " + repr(node.name) + ", not " + repr(expected))


def main():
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


if __name__ == "__main__":
    main()

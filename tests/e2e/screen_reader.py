# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a screen reader meets it, over AT-SPI from outside.

Opens Task 1 by its button, types f and Q into the boxes named for them,
presses Enter and reads the answer as a screen reader does: by the result
label's accessible name, announced by a name-change event. Then opens
Task 3, calculates, and reads how many rows the table has.
Run with the system's python3 (pyatspi), in a session with the AT-SPI bus.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # a window going away under us
        return []


def find(root, matches):
    """The first node below root, breadth first, for which matches holds."""
    queue = [root]
    while queue:
        node = queue.pop(0)
        if node is not None and node is not root and matches(node):
            return node
        queue.extend(children(node))
    return None


def wait_for(what, look, seconds=10, poll=0.1):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = look()
        if found is not None:
            return found
        time.sleep(poll)
    fail("no " + what)


def named(name, role=None):
    return lambda n: n.name == name and (role is None or n.getRole() == role)


def program(executable):
    return lambda: find(pyatspi.Registry.getDesktop(0), lambda n: n.getRole() == pyatspi.ROLE_APPLICATION
                        and n.name == executable)


def press(node):
    node.queryAction().doAction(0)


def hear_while(action, event_type, seconds=3.0):
    """The names of the nodes that raised event_type while action ran."""
    heard = []

    def on_event(event):
        heard.append(str(event.source.name))
        heard.append(str(event.source.description))

    pyatspi.Registry.registerEventListener(on_event, event_type)
    GLib.timeout_add(300, lambda: action() and False)
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, event_type)
    return heard


def controls(window):
    """The window's nodes, not those inside its table (its cells)."""
    found, queue = [], [window]
    while queue:
        node = queue.pop(0)
        found.append(node)
        if node.getRole() != pyatspi.ROLE_TABLE:
            queue.extend(children(node))
    return found


def read_during_long_work(task3, calculate, table):
    """While a table of seconds is formed (the last x needs some 10^8 terms),
    every control of the window is read at once, the earlier table's cells
    included, and Стоп ends the work with that table kept."""
    n = find(task3, named("n", pyatspi.ROLE_TEXT))
    n.queryEditableText().setTextContents("2147483647")
    press(calculate)
    stop = wait_for("button Стоп", lambda: find(task3, lambda node: node.name == "Стоп"
                                                and node.getState().contains(pyatspi.STATE_SHOWING)))
    nodes = controls(task3)
    started = time.monotonic()
    for node in nodes:
        node.name, node.description, node.getRole(), node.getState()
        if node.getRole() == pyatspi.ROLE_TEXT:
            node.queryText().getText(0, -1)
    s1 = table.queryTable().getAccessibleAt(1, 2).name
    seconds = time.monotonic() - started
    if not s1.strip():
        fail("row 1's S reads as empty during the work")
    if seconds > 0.2:
        fail("reading %d controls during the work took %.2f s" % (len(nodes), seconds))
    press(stop)
    wait_for("the inputs back", lambda: calculate if calculate.getState().contains(pyatspi.STATE_ENABLED) else None)
    if table.description != "10 строк":
        fail("after Стоп the table is described as " + repr(table.description))
    n.queryEditableText().setTextContents("10")
    print("ok: %d controls read in %.3f s during long work, and Стоп keeps the table" % (len(nodes), seconds))


def read_why_the_sum_stops(app):
    """From the convergence window, why the sum stops: the table of the k
    that matter read cell by cell, the words beneath, and the sums in three
    precisions once they have arrived."""
    pressed = time.monotonic()
    subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+shift+k"], check=True)
    why = wait_for("explanation window", lambda: find(app, named("Почему сумма останавливается: x = 0,1; n = 10",
                                                                 pyatspi.ROLE_FRAME)), poll=0.005)
    steps = wait_for("table of the terms", lambda: find(why, named("Слагаемые и зазор одинарной точности у S",
                                                                   pyatspi.ROLE_TABLE)), poll=0.005)
    cells = steps.queryTable()
    wait_for("the terms formed", lambda: cells if cells.nRows == 4 else None, poll=0.005)
    seconds = time.monotonic() - pressed
    last = [cells.getAccessibleAt(3, col).name for col in range(cells.nColumns)]
    if last[0] != "4" or last[5] != "нет" or last[4] != "2,3283064365386963E-10":
        fail("the first term lost for good reads " + repr(last))
    words = ("S в одинарной точности последний раз меняется при k = 3; с k = 4 каждое слагаемое меньше половины "
             "зазора одинарной точности у S, а слагаемые только убывают: дальше S не меняется.")
    if find(why, named(words)) is None:
        fail("no words saying why the sum stops")
    precisions = find(why, named("S(n) и Y(x) в одинарной точности, в двойной и точно", pyatspi.ROLE_TABLE))
    exact = wait_for("the exact sums", lambda: precisions if precisions.queryTable().getAccessibleAt(2, 3).name
                     not in ("…", "") else None).queryTable()
    if exact.getAccessibleAt(2, 0).name != "точно" or exact.getAccessibleAt(2, 3).name != "0,004991699971050028":
        fail("the exact row reads " + repr([exact.getAccessibleAt(2, col).name for col in range(5)]))
    # Where the stop comes from, in single and then in double; and the
    # table's gap in its three parts.
    derived = ("S = 0,0049917004 лежит между 2⁻⁸ и 2⁻⁷ (0,00390625 ≤ |S| < 0,0078125): соседние числа одинарной "
               "точности там отстоят на зазор 2⁻³¹ ≈ 4,66E-10. Слагаемое меньше половины зазора, 2⁻³² ≈ 2,33E-10, не "
               "меняет S: S + слагаемое округляется обратно к S. Слагаемые |a(k)| = |x|^(2k)/(2k(2k − 1)) убывают и "
               "впервые меньше половины зазора при k = 4: |a(4)| ≈ 1,7857E-10, это 0,766959 половины зазора; а "
               "|a(3)| ≈ 3,3333E-08, это 143,166 половины зазора. Значит, с k = 4 ни одно слагаемое не меняет S; в "
               "цикле S последний раз меняется при k = 3.\nВ двойной точности: S = 0,004991699971050028 лежит между "
               "2⁻⁸ и 2⁻⁷ (0,00390625 ≤ |S| < 0,0078125): соседние числа двойной точности там отстоят на зазор 2⁻⁶⁰ "
               "≈ 8,67E-19. Слагаемое меньше половины зазора, 2⁻⁶¹ ≈ 4,34E-19, не меняет S: S + слагаемое "
               "округляется обратно к S. Слагаемые |a(k)| = |x|^(2k)/(2k(2k − 1)) убывают и впервые меньше половины "
               "зазора при k = 8: |a(8)| ≈ 4,1667E-19, это 0,960768 половины зазора; а |a(7)| ≈ 5,4945E-17, это "
               "126,695 половины зазора. Значит, с k = 8 ни одно слагаемое не меняет S; в цикле S последний раз "
               "меняется при k = 7.")
    wait_for("derivation of the stop, in single and in double", lambda: find(why, named(derived)))
    # The number line reads the current step, the first term lost, as a sentence.
    step = ("k = 4: S(k − 1) = 0,0049917004, соседи 0,0049917 и 0,004991701; слагаемое -1,785714498588028E-10 "
            "меньше половины зазора 2,3283064365386963E-10, и S(k) = 0,0049917004: S не меняется.")
    wait_for("the number line's step", lambda: find(why, named(step)))
    budget = find(why, lambda node: node.name.startswith("Погрешность таблицы Y(x) − S(x) = "))
    if budget is None or "; усечение Y_точно − S_точно(n) = " not in budget.name:
        fail("the error budget reads " + repr(budget and budget.name))
    print("ok: why the sum stops is read: the k that matter %.3f s after the key, the words, the exact row, the "
          "derivation, the number line's step and the budget" % seconds)


def main():
    app = wait_for("program on the AT-SPI bus", program(sys.argv[1]))
    menu = wait_for("main window", lambda: find(app, named("ЛР№3. Главная форма.", pyatspi.ROLE_FRAME)))
    press(wait_for("button Задача 1", lambda: find(menu, named("Задача 1", pyatspi.ROLE_PUSH_BUTTON))))
    task1 = wait_for("Task 1 window", lambda: find(app, named("Задача № 1. Ветвления.", pyatspi.ROLE_FRAME)))
    f = wait_for("box f", lambda: find(task1, named("f", pyatspi.ROLE_TEXT)))
    q = wait_for("box Q", lambda: find(task1, named("Q", pyatspi.ROLE_TEXT)))
    f.queryEditableText().setTextContents("0,6")
    q.queryEditableText().setTextContents("0,1")

    def enter():
        subprocess.run(["wmctrl", "-a", "Задача № 1. Ветвления."], check=True)
        time.sleep(0.3)
        subprocess.run(["xdotool", "key", "Return"], check=True)

    heard = hear_while(enter, "object:property-change:accessible-name")
    # The result labels, not their prompts beside them.
    answer = find(task1, lambda n: n.name.startswith("Ответ: rez = ") and n.name != "Ответ: rez = ")
    branch = find(task1, lambda n: n.name.startswith("Номер ветви: ") and n.name != "Номер ветви: ")
    if answer is None or answer.name != "Ответ: rez = -0,8675":
        fail("the answer reads " + repr(answer and answer.name))
    if branch is None or branch.name != "Номер ветви: 2":
        fail("the branch reads " + repr(branch and branch.name))
    for expected in ("Ответ: rez = -0,8675", "Номер ветви: 2"):
        if expected not in heard:
            fail("not announced: " + expected + "; heard " + repr(heard))
    print("ok: Task 1 answers are read and announced")

    press(find(menu, named("Задача 2", pyatspi.ROLE_PUSH_BUTTON)))
    task3 = wait_for("Task 3 window", lambda: find(app, named("Задача № 3.", pyatspi.ROLE_FRAME)))
    calculate = wait_for("button Вычислить", lambda: find(task3, named("Вычислить", pyatspi.ROLE_PUSH_BUTTON)))
    table = find(task3, lambda n: n.getRole() == pyatspi.ROLE_TABLE)
    if table is None:
        fail("no table in Task 3")
    heard = hear_while(lambda: press(calculate), "object:property-change:accessible-description")
    if table.description != "10 строк":
        fail("the table is described as " + repr(table.description))
    if "Таблица Y(x) и S(x)" not in heard:
        fail("the row count was not announced; heard " + repr(heard))
    print("ok: the table tells its row count")
    read_during_long_work(task3, calculate, table)

    # The plots: each chart is read with its title as its name and its
    # caption as its description, as they change.
    def open_with(keys):
        def run():
            listed = subprocess.run(["wmctrl", "-l"], check=True, capture_output=True, text=True).stdout
            window = next(str(int(line.split()[0], 16)) for line in listed.splitlines()
                          if line.split(None, 3)[3:] == ["Задача № 3."])
            subprocess.run(["xdotool", "windowactivate", "--sync", window, "mousemove", "--window", window,
                            "288", "150", "click", "1"], check=True)
            time.sleep(0.3)
            subprocess.run(["xdotool", "key", "--clearmodifiers"] + keys.split(), check=True)
        return run

    def chart(window, name):
        return wait_for("chart " + name, lambda: find(window, named(name, pyatspi.ROLE_CHART)))

    open_with("ctrl+g")()
    plot = wait_for("plot window", lambda: find(app, named("График: a = 0,1; b = 1,0; h = 0,1; n = 10",
                                                           pyatspi.ROLE_FRAME)))
    values = chart(plot, "Y(x) и S(x) при n = 10")
    gaps = chart(plot, "|Y(x) − S(x)| при n = 10, логарифмическая шкала")
    expected = ("Y(x) и S(x) в 10 точках, x от 0,1 до 1,0000001; при |x| > 1 ряд расходится, а в таблице |x| доходит "
                "до 1,0000001; последний x = 1,0000001, а не 1: каждое из 9 сложений h округлено до одинарной точности.")
    if values.description != expected:
        fail("the values chart is described as " + repr(values.description))
    if gaps.description != "Наибольшая |Y(x) − S(x)| = 0,001182 при x = 1,0000001; точно 0 в 3 точках.":
        fail("the gap chart is described as " + repr(gaps.description))
    print("ok: the table's charts are named and described")

    def escape_and_converge():
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        time.sleep(0.3)
        open_with("ctrl+Home ctrl+k")()  # the first row, x = 0,1

    heard = hear_while(escape_and_converge, "object:property-change:accessible-description")
    row = wait_for("convergence window", lambda: find(app, lambda n: n.getRole() == pyatspi.ROLE_FRAME
                                                      and n.name.startswith("Сходимость: x = ")))
    sums = wait_for("convergence chart", lambda: find(row, lambda n: n.getRole() == pyatspi.ROLE_CHART
                                                      and n.name.startswith("Сходимость при x = ")))
    if sums.name != "Сходимость при x = 0,1, n = 10" or \
            sums.description != ("S в одинарной точности последний раз меняется при k = 3; "
                                 "с k = 4 каждое слагаемое меньше половины зазора одинарной точности у S."):
        fail("the convergence chart is described as " + repr(sums.description))
    if sums.description not in heard:
        fail("the convergence's caption was not announced; heard " + repr(heard))
    print("ok: one row's convergence is named and described: " + sums.name + ": " + sums.description)
    read_why_the_sum_stops(app)


if __name__ == "__main__":
    main()

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a real X server (Xvfb) with a window manager
# (openbox), driven from outside with xdotool and wmctrl: it starts with
# its main window, opens both task windows, refuses input to the others
# while Task 3 is open, closes Task 3 while it works, and ends with exit
# code 0 by "Выход" and by the window manager's close request
# (WM_DELETE_WINDOW).
set -euo pipefail

PROGRAM="$1"
source "$(dirname "$0")/../../scripts/xsession.sh"
skip_without_x_session xprop
start_x_session 1024x768

fail() { echo "FAIL: $*" >&2; exit 1; }
gone() {
    for _ in $(seq 100); do
        wmctrl -l 2>/dev/null | grep -qF "$1" || return 0
        sleep 0.05
    done
    return 1
}

click() {  # window, x, y in the window's client area
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.2
}

aside() {  # window, x: moves it to the top edge at x, clear of the main window's buttons
    xdotool windowmove "$1" "$2" 0
    sleep 0.2
}

# Waits up to 5 s for the program to end; its exit code must be 0.
# The CPU time, in hundredths of a second, that the program takes in one second.
cpu_in_a_second() {
    local before after
    before=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    sleep 1
    after=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    echo $(((after - before) * 100 / $(getconf CLK_TCK)))
}

ended_with_zero() {
    for _ in $(seq 100); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            return $?
        fi
        sleep 0.05
    done
    fail "the program did not end"
}

start() {
    LC_ALL=ru_RU.UTF-8 "$PROGRAM" >"$X_WORK/program.log" 2>&1 &
    PROGRAM_PID=$!
    X_PIDS+=("$PROGRAM_PID")
    MAIN=$(window_id "ЛР№3. Главная форма.") ||
        fail "no main window; the program $(kill -0 "$PROGRAM_PID" 2>/dev/null && echo runs || echo ended)" \
             "and said: $(cat "$X_WORK/program.log"); the windows: $(wmctrl -l; xwininfo -root -children | tail -n +6)"
}

MAIN_TASK1=(120 40)   # "Задача 1"
MAIN_TASK2=(120 104)  # "Задача 2"
MAIN_EXIT=(120 168)   # "Выход"

echo "Выход ends the program after both tasks were opened"
start
click "$MAIN" "${MAIN_TASK1[@]}"
TASK1=$(window_id "Задача № 1. Ветвления.") || fail "Задача 1 did not open its window"
aside "$TASK1" 0          # the task windows open centred, over the main one
click "$MAIN" "${MAIN_TASK2[@]}"
TASK3=$(window_id "Задача № 3.") || fail "Задача 2 did not open its window"
aside "$TASK3" 570
click "$MAIN" "${MAIN_EXIT[@]}"             # refused while Task 3 is open
kill -0 "$PROGRAM_PID" || fail "the main window took a click while Task 3 was open"
TASK3_TOP=$(menu_bar_height "$TASK3" 345)  # the layout lies below the menu bar
click "$TASK3" 70 $((212 + TASK3_TOP))     # Task 3's "Выход"
gone "Задача № 3." || fail "Task 3's Выход did not close it"
click "$MAIN" "${MAIN_EXIT[@]}"
ended_with_zero "$PROGRAM_PID" || fail "exit code $? after Выход"

echo "Closing Task 3 while it forms a table of seconds stops the work and closes it"
start
click "$MAIN" "${MAIN_TASK2[@]}"
TASK3=$(window_id "Задача № 3.") || fail "Задача 2 did not open its window"
aside "$TASK3" 570
click "$TASK3" 86 $((123 + TASK3_TOP))     # the n box
xdotool key ctrl+a type 2147483647          # the last x, just above 1, needs some 10^8 terms
xdotool key Return
WORKING=$(cpu_in_a_second "$PROGRAM_PID")
[ "$WORKING" -ge 10 ] || fail "Task 3 took $WORKING/100 s of CPU in a second: it was not working"
wmctrl -i -c "$TASK3"
gone "Задача № 3." || fail "Task 3 did not close during its work"
kill -0 "$PROGRAM_PID" || fail "the program ended with Task 3"
sleep 0.2
IDLE=$(cpu_in_a_second "$PROGRAM_PID")
[ "$IDLE" -le 5 ] || fail "after the close the program still took $IDLE/100 s of CPU in a second"
click "$MAIN" "${MAIN_EXIT[@]}"             # the main window takes clicks again
ended_with_zero "$PROGRAM_PID" || fail "exit code $? after Выход"

echo "The window manager's close request ends the program, Task 1 open or not"
start
# Desktops on X link the window to its menu entry by WM_CLASS.
ENTRY="$(dirname "$0")/../../app/io.github.numlab.Lab3BranchesSeries.desktop"
WM_CLASS_WANTED=$(sed -n 's/^StartupWMClass=//p' "$ENTRY")
xprop -id "$MAIN" WM_CLASS | grep -qF "\"$WM_CLASS_WANTED\"" ||
    fail "WM_CLASS is $(xprop -id "$MAIN" WM_CLASS), the menu entry names $WM_CLASS_WANTED"
wmctrl -i -c "$MAIN"
ended_with_zero "$PROGRAM_PID" || fail "exit code $? after closing the main window"
start
click "$MAIN" "${MAIN_TASK1[@]}"
window_id "Задача № 1. Ветвления." >/dev/null || fail "Задача 1 did not open its window"
wmctrl -i -c "$MAIN"
ended_with_zero "$PROGRAM_PID" || fail "exit code $? after closing the main window"

echo "1 passed, 0 failed"

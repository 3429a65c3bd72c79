#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's pictures from the real program: builds it, starts it in
# Xvfb with a window manager, opens and computes both tasks with their
# default inputs, plots the table, the same at another n and one row's
# convergence, and grabs each window with its frame: in English into docs/,
# in Russian into docs/ru/ (SCREENSHOTS_DIR instead of docs/).
# Extra arguments go to the program's environment, e.g. QT_SCALE_FACTOR=2.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

install_missing "${PACKAGES_RUN[@]}" xvfb xauth xdotool openbox wmctrl x11-utils imagemagick bc qt6-gtk-platformtheme poppler-utils
build program -DLAB3_BUILD_TESTS=OFF -DLAB3_BUILD_BENCH=OFF
DOCS="${SCREENSHOTS_DIR:-$ROOT/docs}"

source "$ROOT/scripts/xsession.sh"
start_x_session "${SCREENSHOTS_SCREEN:-1280x800}"

# The write-up's fields, as a student fills them once, in settings of this
# run: the program's settings file for LANGUAGE (en or ru).
write_up_fields() {
    mkdir -p "$XDG_CONFIG_HOME"
    local file="$XDG_CONFIG_HOME/io.github.numlab.Lab3BranchesSeries.conf"
    if [ "$1" = ru ]; then
        cat >"$file" <<'FIELDS'
[WriteUp]
Institution=Университет
Subject=Численные методы
Student=Иванов Иван
Group=ИВТ-21
Variant=7
Teacher=Петрова А. С.
Conclusions="При |x| < 1 сумма одинарной точности перестаёт меняться, когда слагаемое меньше половины зазора у S; дальше растёт только усечение."
FIELDS
    else
        cat >"$file" <<'FIELDS'
[WriteUp]
Institution=University
Subject=Numerical Methods
Student=Smith, Jane
Group=CS-21
Variant=7
Teacher=Dr A. Brown
Conclusions="For |x| < 1 the single-precision sum stops changing once a term is below half the spacing at S; after that only the truncation grows."
FIELDS
    fi
}
private_settings

# The window captions and texts of each language, as the program writes them.
declare -A RU=([main]="ЛР№3. Главная форма." [task1]="Задача № 1. Ветвления." [task3]="Задача № 3."
    [fields]="Титульный лист и выводы" [check]="Проверка таблицы" [plot]="График: " [convergence]="Сходимость: "
    [explain]="Почему сумма останавливается: " [point]="," [row4]=";0,077993;0,000000" [row4changed]=";0,077983;0,000000"
    [locale]=ru_RU.UTF-8)
declare -A EN=([main]="Lab 3. Main window." [task1]="Task 1. Branches." [task3]="Task 3."
    [fields]="Title Page and Conclusions" [check]="Table Check" [plot]="Plot: " [convergence]="Convergence: "
    [explain]="Why the sum stops: " [point]="." [row4]=",0.077993,0.000000" [row4changed]=",0.077983,0.000000"
    [locale]=en_US.UTF-8)


# Grabs the window with the frame the window manager drew around it.
grab() {
    sleep 0.4
    import -frame -window "$1" "$OUT/$2"
    echo "$OUT/$2"
}

# Clicks the centre of a control given in the designed layout's pixels,
# below the window's menu bar if it has one (TOP, in pixels).
declare -A TOP
press() {
    local scale="${SCALE:-1}"
    xdotool windowactivate --sync "$1" mousemove --window "$1" "$(echo "$2 * $scale / 1" | bc)" \
        "$(echo "$3 * $scale / 1 + ${TOP[$1]:-0}" | bc)" click 1
    sleep 0.3
}

# Sends a key to the window.
key() {
    xdotool windowactivate --sync "$1" key --clearmodifiers "$2"
    sleep 0.5
}
type_into() {  # window, x, y, text
    press "$1" "$2" "$3"
    xdotool key --clearmodifiers ctrl+a type -- "$4"
}

SCALE=$(printf '%s\n' "$@" | sed -n 's/^QT_SCALE_FACTOR=//p')

# Every picture in one language (en or ru), into OUT.
take_pictures() {
    local -n T="${1^^}"
    local P="${T[point]}"
    OUT="$2"
    mkdir -p "$OUT"
    write_up_fields "$1"
    env LC_ALL="${T[locale]}" LANGUAGE= "${PROGRAM_ENV[@]}" "$BUILDS/program/app/lab3-branches-series" >/dev/null 2>&1 &
    local program=$!
    X_PIDS+=("$program")
    MAIN=$(window_id "${T[main]}")
    grab "$MAIN" main.png
    press "$MAIN" 120 40
    TASK1=$(window_id "${T[task1]}")
    press "$TASK1" 89 180
    grab "$TASK1" task1.png
    press "$TASK1" 201 180
    press "$MAIN" 120 104
    TASK3=$(window_id "${T[task3]}")
    TOP[$TASK3]=$(menu_bar_height "$TASK3" "$(echo "345 * ${SCALE:-1} / 1" | bc)")
    press "$TASK3" 69 172
    grab "$TASK3" task3.png

    # The report of this table, Task 1 in it, as a student hands it in: its
    # first three pages, side by side.
    REPORT_DIR="$(mktemp -d)"
    press "$TASK3" 288 150                       # a cell of the grid
    xdotool key --clearmodifiers ctrl+shift+p
    sleep 1.5
    xdotool key --clearmodifiers ctrl+a type -- "$REPORT_DIR/report.pdf"
    xdotool key Return
    for _ in $(seq 100); do [ -s "$REPORT_DIR/report.pdf" ] && break; sleep 0.1; done
    sleep 0.5
    pdftoppm -r 70 -f 1 -l 3 -png "$REPORT_DIR/report.pdf" "$REPORT_DIR/page"
    montage "$REPORT_DIR"/page-*.png -tile 3x1 -geometry +8+0 -background '#d0d0d0' "$OUT/report.png"
    echo "$OUT/report.png"
    # The title page's fields, from the table menu (the next to last entry).
    press "$TASK3" 30 "-$((TOP[$TASK3] / 2))"
    xdotool key Up Up Return
    FIELDS=$(window_id "${T[fields]}")
    grab "$FIELDS" fields.png
    key "$FIELDS" Escape
    # The teacher's check of a student's CSV with one digit changed: the
    # table saved, a digit of row 4's S(x) changed, then opened from the menu.
    press "$TASK3" 288 150
    xdotool key --clearmodifiers ctrl+s
    sleep 1.5
    xdotool key --clearmodifiers ctrl+a type -- "$REPORT_DIR/student.csv"
    xdotool key Return
    for _ in $(seq 100); do [ -s "$REPORT_DIR/student.csv" ] && break; sleep 0.1; done
    sed -i "5s/${T[row4]}/${T[row4changed]}/" "$REPORT_DIR/student.csv"
    press "$TASK3" 30 "-$((TOP[$TASK3] / 2))"
    xdotool key Up Return
    sleep 1.5
    xdotool key --clearmodifiers ctrl+a type -- "$REPORT_DIR/student.csv"
    xdotool key Return
    CHECK=$(window_id "${T[check]}")
    grab "$CHECK" check.png
    key "$CHECK" Escape
    rm -rf "$REPORT_DIR"
    press "$TASK3" 288 150                       # a cell of the grid
    key "$TASK3" ctrl+g
    grab "$(window_id "${T[plot]}a = 0${P}1; b = 1${P}0; h = 0${P}1; n = 10")" plot.png
    key "$(window_id "${T[plot]}a = 0${P}1; b = 1${P}0; h = 0${P}1; n = 10")" Escape
    type_into "$TASK3" 86 26 "-2"
    type_into "$TASK3" 86 58 "2"
    type_into "$TASK3" 86 90 "0${P}01"
    press "$TASK3" 69 172
    press "$TASK3" 288 150
    key "$TASK3" ctrl+g
    WIDE=$(window_id "${T[plot]}a = -2; b = 2; h = 0${P}01; n = 10")
    grab "$WIDE" plot-wide.png
    # The slider's box: another n over the same x, the grid keeping its table.
    press "$WIDE" 545 642
    xdotool key --clearmodifiers ctrl+a type 30
    key "$WIDE" Return
    sleep 1
    grab "$WIDE" slider.png
    # The gap split in two, truncation and rounding, at the table's own n.
    press "$WIDE" 545 642
    xdotool key --clearmodifiers ctrl+a type 10
    key "$WIDE" Return
    press "$WIDE" 620 642
    sleep 1
    grab "$WIDE" split.png
    press "$WIDE" 620 642
    key "$WIDE" Escape
    type_into "$TASK3" 86 26 "1"
    type_into "$TASK3" 86 58 "1"
    type_into "$TASK3" 86 90 "1"
    type_into "$TASK3" 86 122 "2147483647"
    press "$TASK3" 69 172
    press "$TASK3" 288 50
    key "$TASK3" ctrl+k
    grab "$(window_id "${T[convergence]}x = 1; n = 2147483647")" convergence.png
    # The same row's gap split: the rounding gathered against the truncation.
    press "$(window_id "${T[convergence]}x = 1; n = 2147483647")" 620 642
    sleep 3
    grab "$(window_id "${T[convergence]}x = 1; n = 2147483647")" convergence-split.png
    press "$(window_id "${T[convergence]}x = 1; n = 2147483647")" 620 642
    # Why that sum stops, from the plot window: the terms against half the gap of S.
    key "$(window_id "${T[convergence]}x = 1; n = 2147483647")" ctrl+shift+k
    sleep 5  # the double sum's 94 906 265 terms
    grab "$(window_id "${T[explain]}x = 1; n = 2147483647")" explain.png
    key "$(window_id "${T[explain]}x = 1; n = 2147483647")" Escape
    # Long work: twenty x just above 1 with the largest n (each needs some
    # 10^8 terms before its sum runs off), its progress and Stop.
    key "$(window_id "${T[convergence]}x = 1; n = 2147483647")" Escape
    type_into "$TASK3" 86 26 "1${P}00000012"
    type_into "$TASK3" 86 58 "1${P}000002"
    type_into "$TASK3" 86 90 "0${P}0000001"
    press "$TASK3" 69 172
    sleep 1.5
    grab "$TASK3" progress.png
    key "$TASK3" Escape
    kill "$program"
    wait "$program" 2>/dev/null || true
}

PROGRAM_ENV=("$@")
take_pictures en "$DOCS"
take_pictures ru "$DOCS/ru"

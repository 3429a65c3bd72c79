#!/usr/bin/env bash
# Takes the README's pictures from the real program: builds it, starts it in
# Xvfb with a window manager, opens and computes both tasks with their
# default inputs, and grabs each window with its frame into docs/.
# Extra arguments go to the program's environment, e.g. QT_SCALE_FACTOR=2.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

install_missing "${PACKAGES_RUN[@]}" xvfb xauth xdotool openbox wmctrl imagemagick bc qt6-gtk-platformtheme
build program -DLAB3_BUILD_TESTS=OFF -DLAB3_BUILD_BENCH=OFF
OUT="${SCREENSHOTS_DIR:-$ROOT/docs}"
mkdir -p "$OUT"

source "$ROOT/scripts/xsession.sh"
start_x_session 1280x800

env LC_ALL=ru_RU.UTF-8 "$@" "$BUILDS/program/app/lab3-branches-series" >/dev/null 2>&1 &
X_PIDS+=($!)

# Grabs the window with the frame the window manager drew around it.
grab() {
    sleep 0.4
    import -frame -window "$1" "$OUT/$2"
    echo "$OUT/$2"
}

# Clicks the centre of a control given in the window's own pixels.
press() {
    local scale="${SCALE:-1}"
    xdotool windowactivate --sync "$1" mousemove --window "$1" "$(echo "$2 * $scale / 1" | bc)" "$(echo "$3 * $scale / 1" | bc)" click 1
    sleep 0.3
}

SCALE=$(printf '%s\n' "$@" | sed -n 's/^QT_SCALE_FACTOR=//p')
MAIN=$(window_id "ЛР№3. Главная форма.")
grab "$MAIN" main.png
press "$MAIN" 120 40
TASK1=$(window_id "Задача № 1. Ветвления.")
press "$TASK1" 89 180
grab "$TASK1" task1.png
press "$TASK1" 201 180
press "$MAIN" 120 104
TASK3=$(window_id "Задача № 3.")
press "$TASK3" 69 172
grab "$TASK3" task3.png

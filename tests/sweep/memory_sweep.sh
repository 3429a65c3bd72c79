#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every action of the program under a limit on its address space, in 10 MB
# steps from what start-up needs to 400 MB above it: offscreen on two cores
# and on all the usable ones, and on an X display (Xvfb) where one can be
# started. Each run, a click on the grid and keys after the
# action included (tests/sweep/action_driver.cpp), must end in success, in
# the memory message with the table and the file as they were, or, where
# Qt itself cannot go on, in that said once and the program ended with the
# file as it was; never in an abort, a crash or a hang. Below what start-up
# needs, how start-up fails is listed (a library the loader cannot map, Qt
# creating the window without the memory it needs), not hidden.
# At the last limit every action must succeed: the address space the
# program needs stays near the memory it uses. Prints the table of what
# each action did at each limit.
#   memory_sweep.sh ACTION_DRIVER
set -euo pipefail
DRIVER="$1"
source "$(dirname "$0")/../../scripts/xsession.sh"
X_WORK="$(mktemp -d)"
WORK="$X_WORK"
private_settings
ACTIONS=(start click copy csv plot convergence png svg)
ALL_CORES="$(taskset -pc $$ | sed 's/.*: //')"
TWO_CORES="$(python3 -c 'import os; print(",".join(map(str, sorted(os.sched_getaffinity(0))[:2])))')"

# run LIMIT_MB ACTION [CORES [PLATFORM]]: the driver's exit code (124 for a hang).
run() {
    local file="$WORK/out.$2"
    case "$2" in png) file="$file.png" ;; svg) file="$file.svg" ;; esac
    printf 'old' >"$file"
    QT_QPA_PLATFORM="${4:-offscreen}" timeout 120 taskset -c "${3:-$ALL_CORES}" \
        prlimit --as=$(($1 * 1000000)) "$DRIVER" "$2" "$file" >"$WORK/log" 2>&1 || return $?
}

PASSES=("$ALL_CORES offscreen" "$TWO_CORES offscreen")
if command -v Xvfb >/dev/null && command -v openbox >/dev/null && command -v wmctrl >/dev/null; then
    start_x_session 1024x768
    PASSES+=("$ALL_CORES xcb")
else
    echo "no X display for the pass on one: Xvfb, openbox or wmctrl is missing"
fi

failed=0
notes=()
for pass in "${PASSES[@]}"; do
    read -r cores platform <<<"$pass"
    # The least limit, in steps of 5 MB, at which start-up succeeds, and
    # how it fails below.
    low=5 high=400
    while [ $((high - low)) -gt 5 ]; do
        middle=$(((low + high) / 2))
        if run "$middle" start "$cores" "$platform"; then high=$middle; else low=$middle; fi
    done
    START=$high
    echo "$platform, on cores $cores: start-up needs about $START MB of address space"
    for below in 5 10 20; do
        code=0
        run $((START - below)) start "$cores" "$platform" || code=$?
        echo "  at $((START - below)) MB it ends with code $code: $(grep -v 'XDG_RUNTIME_DIR\|does not support' "$WORK/log" | head -1 | cut -c1-160)"
    done
    printf '%8s' "MB"
    printf ' %11s' "${ACTIONS[@]}"
    echo
    for extra in $(seq 0 10 400); do
        limit=$((START + extra))
        printf '%8s' "$limit"
        for action in "${ACTIONS[@]}"; do
            code=0
            run "$limit" "$action" "$cores" "$platform" || code=$?
            case $code in
                0) word=ok ;;
                3) word=refused; [ "$extra" -eq 400 ] && failed=1 ;;
                5) word=Qt-ended; notes+=("at $limit MB, $platform on cores $cores, $action: Qt could not go on") ;;
                124) word=HANG; failed=1 ;;
                *) word="FAIL($code)"; failed=1; sed 's/^/    /' "$WORK/log" | grep -v 'XDG_RUNTIME_DIR\|does not support' >&2 || true ;;
            esac
            printf ' %11s' "$word"
        done
        echo
    done
done
for note in "${notes[@]}"; do echo "$note"; done
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed"
exit "$failed"

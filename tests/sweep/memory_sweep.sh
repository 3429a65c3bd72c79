#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every action of the program under a limit on its address space, from
# below what start-up needs to 400 MB above it: offscreen on two cores and
# on all the usable ones, and on an X display (Xvfb) where one can be
# started. Each run, a click on the grid and keys after the action
# included (tests/sweep/action_driver.cpp), must end in success, in the
# memory message with the table and the file as they were, or, where Qt
# itself cannot go on, in that said once and the program ended with the
# file as it was; never in an abort, a crash or a hang. At the top limit
# every action must succeed: the address space the program needs stays
# near the memory it uses.
#
# Each action's threshold (the least limit, to 2 MB, at which it succeeds)
# is found by bisection; then every 2 MB step within 10 MB of it and every
# 20 MB step of the whole range are run too, so that an outcome that is
# not monotonic in the limit is still met. The runs go side by side, one
# a core, each of the two-core pass's on a pair of cores; on two cores or
# fewer that pass is the one on all of them, run once. Prints each
# action's threshold and what it did at the limits run.
#   [SWEEP_ACTIONS="…"] memory_sweep.sh ACTION_DRIVER
set -euo pipefail
DRIVER="$1"
source "$(dirname "$0")/../../scripts/xsession.sh"
X_WORK="$(mktemp -d)"
WORK="$X_WORK"
private_settings
# SWEEP_ACTIONS="check fields" runs only those.
ACTIONS=(${SWEEP_ACTIONS:-program start click copy csv check plot convergence png svg pdf window explain fields savedialog preview box})
CORES=($(python3 -c 'import os; print(" ".join(map(str, sorted(os.sched_getaffinity(0)))))'))
ALL_CORES="$(IFS=,; echo "${CORES[*]}")"
PAIRS=$((${#CORES[@]} / 2 > 0 ? ${#CORES[@]} / 2 : 1))
JOBS=${#CORES[@]}           # runs side by side: one a core (a run is mostly one thread starting Qt)
RANGE=400                   # MB above what the driver needs to start
STARTED=$(date +%s)

# run DIR LIMIT_MB ACTION CORES PLATFORM: the driver's exit code (124 for a hang).
run() {
    local file="$1/out.$3"
    case "$3" in png) file="$file.png" ;; svg) file="$file.svg" ;; pdf) file="$file.pdf" ;; esac
    printf 'old' >"$file"
    QT_QPA_PLATFORM="$5" timeout 120 taskset -c "$4" \
        prlimit --as=$(($2 * 1000000)) "$DRIVER" "$3" "$file" >"$1/log" 2>&1 || return $?
}

# word DIR ACTION CODE: what a run's exit code means, and whether it may stand.
word() {
    case "$3" in
        0) echo ok ;;
        3) echo refused ;;
        5) echo Qt-ended ;;
        124) echo HANG ;;
        127) [ "$2" = program ] && echo no-loader || echo "FAIL(127)" ;;  # the loader could not map Qt
        1) if [ "$2" = program ] && grep -q "did not start" "$1/log"; then echo no-Qt; else echo "FAIL(1)"; fi ;;
        *) echo "FAIL($3)" ;;
    esac
}

# sweep_action DIR ACTION CORES PLATFORM FROM TO: writes DIR/result, a
# "threshold T" line and a "LIMIT WORD" line for each limit run.
sweep_action() {
    local dir="$1" action="$2" cores="$3" platform="$4" from="$5" to="$6"
    declare -A seen=()
    last=""
    try() {  # try LIMIT: its word in `last`, run once
        if [ -z "${seen[$1]:-}" ]; then
            local code=0
            run "$dir" "$1" "$action" "$cores" "$platform" || code=$?
            seen[$1]="$(word "$dir" "$action" "$code")"
            case "${seen[$1]}" in FAIL* | HANG)
                { echo "  $platform, $action at $1 MB:"; grep -v 'XDG_RUNTIME_DIR\|does not support' "$dir/log" |
                    sed 's/^/    /' | head -20; } >>"$dir/failures" ;;
            esac
        fi
        last="${seen[$1]}"
    }
    local low=$from high=$to
    while [ $((high - low)) -gt 2 ]; do
        local middle=$(((low + high) / 2))
        try "$middle"
        if [ "$last" = ok ]; then high=$middle; else low=$middle; fi
    done
    local limit
    for limit in $(seq $((high - 10)) 2 $((high + 10))) $(seq "$from" 20 "$to") "$to"; do
        if [ "$limit" -ge "$from" ] && [ "$limit" -le "$to" ]; then try "$limit"; fi
    done
    { echo "threshold $high"; for limit in "${!seen[@]}"; do echo "$limit ${seen[$limit]}"; done | sort -n; } >"$dir/result"
}

# On two cores or fewer, the pass on all of them is the pass on two.
PASSES=("all offscreen")
[ ${#CORES[@]} -gt 2 ] && PASSES+=("two offscreen")
if command -v Xvfb >/dev/null && command -v openbox >/dev/null && command -v wmctrl >/dev/null; then
    start_x_session 1024x768
    PASSES+=("all xcb")
else
    echo "no X display for the pass on one: Xvfb, openbox or wmctrl is missing"
fi

# What the driver needs to start on PLATFORM, by bisection on all cores:
# the floor of every range but the whole program's.
floor_of() {
    local low=5 high=$RANGE middle
    mkdir -p "$WORK/floor"
    while [ $((high - low)) -gt 2 ]; do
        middle=$(((low + high) / 2))
        if run "$WORK/floor" "$middle" start "$ALL_CORES" "$1"; then high=$middle; else low=$middle; fi
    done
    echo $((high + 4))
}
declare -A FLOOR=([offscreen]="$(floor_of offscreen)")
[[ " ${PASSES[*]} " == *" all xcb "* ]] && FLOOR[xcb]="$(floor_of xcb)"
for platform in "${!FLOOR[@]}"; do
    echo "$platform: the driver starts from about $((FLOOR[$platform] - 4)) MB; every action is run from ${FLOOR[$platform]} MB to" \
        "$((FLOOR[$platform] + RANGE)) MB, the whole program's start-up from 50 MB"
done

# The sweeps still running (the X session's processes are children too).
running() {
    local count=0 pid
    for pid in "${tasks[@]}"; do kill -0 "$pid" 2>/dev/null && count=$((count + 1)); done
    echo "$count"
}

task=0
tasks=()
for pass in "${PASSES[@]}"; do
    read -r cores platform <<<"$pass"
    for action in "${ACTIONS[@]}"; do
        dir="$WORK/$platform.$cores.$action"
        mkdir -p "$dir"
        if [ "$cores" = two ]; then
            pair=$((task % PAIRS))
            use="${CORES[$((2 * pair))]}"
            [ ${#CORES[@]} -gt 1 ] && use="$use,${CORES[$((2 * pair + 1))]}"
        else
            use="$ALL_CORES"
        fi
        from=${FLOOR[$platform]}
        [ "$action" = program ] && from=50
        while [ "$(running)" -ge "$JOBS" ]; do sleep 0.2; done
        sweep_action "$dir" "$action" "$use" "$platform" "$from" $((FLOOR[$platform] + RANGE)) &
        tasks+=($!)
        task=$((task + 1))
    done
done
for pid in "${tasks[@]}"; do wait "$pid" || true; done

failed=0
for pass in "${PASSES[@]}"; do
    read -r cores platform <<<"$pass"
    echo "$platform, on $cores cores: the least limit at which each action succeeds, and what it did at the limits run"
    for action in "${ACTIONS[@]}"; do
        dir="$WORK/$platform.$cores.$action"
        [ -s "$dir/result" ] || { echo "  $action: no result"; failed=1; continue; }
        threshold="$(sed -n 's/^threshold //p' "$dir/result")"
        top="$(tail -1 "$dir/result")"
        summary="$(grep -v '^threshold' "$dir/result" | awk '{print $2}' | sort | uniq -c | awk '{printf "%s %s, ", $1, $2}')"
        printf '  %-11s %4s MB   %s\n' "$action" "$threshold" "${summary%, }"
        grep -q 'FAIL\|HANG' "$dir/result" && failed=1
        [ "${top#* }" = ok ] || { echo "    at the top limit, ${top}"; failed=1; }
        grep -v '^threshold' "$dir/result" | awk '$2 == "Qt-ended" {print "    at " $1 " MB Qt could not go on"}'
        [ -s "$dir/failures" ] && cat "$dir/failures" >&2
    done
done
echo "the sweep took $(($(date +%s) - STARTED)) s with $JOBS runs side by side"
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed"
exit "$failed"

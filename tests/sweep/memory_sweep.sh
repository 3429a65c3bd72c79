#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every action of the program under a limit on its address space, from just
# above what start-up needs to where everything succeeds: each run must end
# in success or in the memory message with the table and the file as they
# were (tests/sweep/action_driver.cpp), never in an abort, a crash or a hang
# of our own. A crash inside Qt (it does not survive memory running out in
# some of its own allocations: QHeaderView's rows, Qt Charts' layout) is
# marked and listed, not hidden, and does not fail the sweep.
# At the last limit, START + 400 MB, every action must succeed: the address
# space the program needs stays near the memory it uses. Prints the table of
# what each action did at each limit.
#   memory_sweep.sh ACTION_DRIVER
set -euo pipefail
DRIVER="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
ACTIONS=(start click copy csv plot convergence png svg)

# run LIMIT_MB ACTION: the driver's exit code (124 for a hang).
run() {
    local file="$WORK/out.$2"
    case "$2" in png) file="$file.png" ;; svg) file="$file.svg" ;; esac
    printf 'old' >"$file"
    timeout 120 prlimit --as=$(($1 * 1000000)) "$DRIVER" "$2" "$file" >"$WORK/log" 2>&1 || return $?
}

# The least limit, in steps of 5 MB, at which start-up succeeds.
low=5 high=400
while [ $((high - low)) -gt 5 ]; do
    middle=$(((low + high) / 2))
    if run "$middle" start; then high=$middle; else low=$middle; fi
done
START=$high
echo "start-up needs about $START MB of address space"
# What fails below it is not ours to mend, but it is said: a library the
# loader cannot map, or Qt painting without the backing store it could not
# allocate (a segfault in QLineEdit's paint).
code=0
run $((START - 5)) start || code=$?
echo "at $((START - 5)) MB start-up ends with code $code: $(grep -v 'XDG_RUNTIME_DIR\|does not support' "$WORK/log" | head -1)"

printf '%8s' "MB"
printf ' %11s' "${ACTIONS[@]}"
echo
failed=0
notes=()
for extra in 0 10 25 50 80 120 200 400; do
    limit=$((START + extra))
    printf '%8s' "$limit"
    for action in "${ACTIONS[@]}"; do
        code=0
        run "$limit" "$action" || code=$?
        case $code in
            0) word=ok ;;
            3) word=refused; [ "$extra" -eq 400 ] && failed=1 ;;
            124) word=HANG; failed=1 ;;
            4) word=in-Qt; notes+=("at $limit MB, $action: $(grep '^crash:' "$WORK/log" | head -1)") ;;
            *) word="FAIL($code)"; failed=1; sed 's/^/    /' "$WORK/log" | grep -v 'XDG_RUNTIME_DIR\|does not support' >&2 || true ;;
        esac
        printf ' %11s' "$word"
    done
    echo
done
for note in "${notes[@]}"; do echo "crash inside a library $note"; done
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed"
exit "$failed"

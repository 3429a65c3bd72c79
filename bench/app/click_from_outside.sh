#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The million-row click as a user meets it: the real program in an X session
# of our own with Qt's accessibility bridge on, Enter sent through XTest by
# the timing process itself, the grid's row count read back over AT-SPI;
# against the literal loop on one thread in the same run (before and after
# the clicks). Prints medians with their range. Under `taskset -c 0,1` for
# two cores.
#   bench/app/click_from_outside.sh PROGRAM LITERAL_TABLE [RUNS]
set -euo pipefail

PROGRAM="$1"
LITERAL="$2"
RUNS="${3:-7}"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/../../scripts/xsession.sh"
skip_without_x_session dbus-run-session /usr/libexec/at-spi-bus-launcher
if [ -z "${LAB3_IN_DBUS_SESSION:-}" ]; then
    LAB3_IN_DBUS_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
start_x_session 1024x768
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$X_WORK/at-spi.log" 2>&1 &
X_PIDS+=($!)
literal_before=$("$LITERAL" 3)
# The timing process starts the program: a new one for each first click.
/usr/bin/python3 "$HERE/click_from_outside.py" "$(realpath "$PROGRAM")" "$RUNS" "$literal_before" "$LITERAL"

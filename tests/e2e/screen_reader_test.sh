#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program read by a screen reader's means: an X session of our own,
# a D-Bus session with the accessibility bus, the program with Qt's AT-SPI
# bridge on, and tests/e2e/screen_reader.py asking over AT-SPI.
set -euo pipefail

PROGRAM="$1"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/../../scripts/xsession.sh"
skip_without_x_session dbus-run-session /usr/libexec/at-spi-bus-launcher
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || skip "no pyatspi for /usr/bin/python3 (Debian's python3-pyatspi)"
if [ -z "${LAB3_IN_DBUS_SESSION:-}" ]; then
    LAB3_IN_DBUS_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
start_x_session 1024x768

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$X_WORK/at-spi.log" 2>&1 &
X_PIDS+=($!)
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=ru_RU.UTF-8 "$PROGRAM" >"$X_WORK/program.log" 2>&1 &
X_PIDS+=($!)
# The system's python: pyatspi is a Debian package, not a pip one.
/usr/bin/python3 "$HERE/screen_reader.py" "$(basename "$PROGRAM")"
echo "1 passed, 0 failed"

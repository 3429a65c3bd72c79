#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on Wayland alone: weston's headless compositor (pixman,
# no XWayland, no X display), Qt's Wayland platform, the accessibility bus;
# tests/e2e/wayland.py computes both tasks over AT-SPI and reads them back.
# The window's app_id must be the desktop id, and the compositor's
# screenshot must show the windows.
set -euo pipefail

PROGRAM="$1"
DESKTOP_ID="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
skip() {
    echo "SKIPPED: $*"
    exit 77
}
for tool in weston weston-screenshooter dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/test.sh installs it)"
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || skip "no pyatspi for /usr/bin/python3 (Debian's python3-pyatspi)"
[ -e "$(qtpaths6 --plugin-dir)/platforms/libqwayland-generic.so" ] || skip "no Qt Wayland platform (qt6-wayland)"
if [ -z "${LAB3_IN_DBUS_SESSION:-}" ]; then
    LAB3_IN_DBUS_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
fail() { echo "FAIL: $*" >&2; exit 1; }

WORK=$(mktemp -d)
PIDS=()
trap 'for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$WORK"' EXIT
chmod 700 "$WORK"
export XDG_RUNTIME_DIR="$WORK"
unset DISPLAY
weston --backend=headless-backend.so --use-pixman --socket=lab3-wayland --width=1024 --height=768 \
    --idle-time=0 --debug >"$WORK/weston.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 100); do [ -S "$WORK/lab3-wayland" ] && break; sleep 0.05; done
[ -S "$WORK/lab3-wayland" ] || fail "weston did not start: $(tail -5 "$WORK/weston.log")"
export WAYLAND_DISPLAY=lab3-wayland

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/at-spi.log" 2>&1 &
PIDS+=($!)
(cd "$WORK" && PYTHONPATH="$HERE" /usr/bin/python3 "$HERE/wayland.py" "$(basename "$PROGRAM")") &
DRIVER=$!
for _ in $(seq 200); do [ -e "$WORK/desktop-ready" ] || ! kill -0 "$DRIVER" 2>/dev/null && break; sleep 0.05; done
WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=ru_RU.UTF-8 \
    "$PROGRAM" >"$WORK/program.log" 2>&1 &
PIDS+=($!)
wait "$DRIVER" || { tail -5 "$WORK/weston.log"; exit 1; }

grep -q "set_app_id(\"$DESKTOP_ID\")" "$WORK/program.log" ||
    fail "no window with the app_id $DESKTOP_ID: $(grep -o 'set_app_id([^)]*)' "$WORK/program.log" | sort -u)"
echo "ok: the windows' app_id is $DESKTOP_ID"

echo "1 passed, 0 failed"

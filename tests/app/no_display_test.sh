#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program where no display can be opened: unset, and one that
# refuses the connection. Each time it prints one line, in Russian and
# English, on how to run it under Xvfb, and exits with code 1: no abort,
# no core dump, nothing from Qt. In a Wayland session without Qt's plugin
# for it the line says how to get one.
set -uo pipefail

PROGRAM="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }

check() {  # what, env arguments...
    local what="$1" err rc
    shift
    err=$(mktemp)
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$PROGRAM" 2>"$err" >/dev/null
    rc=$?
    [ "$rc" -eq 1 ] || fail "$what: exit code $rc, not 1"
    [ "$(wc -l <"$err")" -eq 1 ] || fail "$what: not one line: $(cat "$err")"
    grep -q "нет дисплея" "$err" || fail "$what: no Russian: $(cat "$err")"
    grep -q "no display" "$err" || fail "$what: no English: $(cat "$err")"
    grep -qF "xvfb-run -a $PROGRAM" "$err" || fail "$what: no Xvfb command: $(cat "$err")"
    rm -f "$err"
    echo "ok: $what"
}

check "DISPLAY unset" -u DISPLAY
check "a display that refuses" DISPLAY=:97531

# A display that works, and a platform plugin that does not exist: Qt's own
# words, not a missing display.
err=$(mktemp)
env QT_QPA_PLATFORM=bogus DISPLAY=:0 "$PROGRAM" 2>"$err" >/dev/null
rc=$?
[ "$rc" -eq 1 ] || fail "no such platform: exit code $rc, not 1"
[ "$(wc -l <"$err")" -eq 1 ] || fail "no such platform: not one line: $(cat "$err")"
grep -q "нет дисплея" "$err" && fail "no such platform blamed on the display: $(cat "$err")"
grep -q '"bogus"' "$err" || fail "no such platform: Qt's words dropped: $(cat "$err")"
rm -f "$err"
echo "ok: no such platform"

# A Wayland session where Qt has no Wayland platform: whether Qt tried X or
# looked for the plugin, the line names the package to install and XWayland.
platforms=$(mktemp -d)
ln -s "$(qtpaths6 --plugin-dir)/platforms/libqxcb.so" "$platforms/"
for session in x11 wayland; do
    what="Wayland without its plugin ($session session)"
    err=$(mktemp)
    env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-97531 XDG_SESSION_TYPE=$session XDG_RUNTIME_DIR="$platforms" \
        QT_QPA_PLATFORM_PLUGIN_PATH="$platforms" "$PROGRAM" 2>"$err" >/dev/null
    rc=$?
    [ "$rc" -eq 1 ] || fail "$what: exit code $rc, not 1"
    [ "$(wc -l <"$err")" -eq 1 ] || fail "$what: not one line: $(cat "$err")"
    grep -q "qt6-wayland" "$err" || fail "$what: no package named: $(cat "$err")"
    grep -q "XWayland" "$err" || fail "$what: no XWayland: $(cat "$err")"
    grep -q "нет дисплея" "$err" && fail "$what: blamed on the display: $(cat "$err")"
    rm -f "$err"
    echo "ok: $what"
done
rm -rf "$platforms"

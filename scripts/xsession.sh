# SPDX-License-Identifier: GPL-3.0-or-later
# An X session of our own for driving the real program: Xvfb on a free
# display with the openbox window manager, ended when the script exits.
# Sourced by the end-to-end tests, the memory sweep and the screenshot
# script; X_WORK, a folder removed at the exit, is theirs to use too.
#   skip_without_x_session [TOOL...] a test's skip (exit 77, the reason said)
#                                  when these or the session's tools are missing
#   start_x_session WIDTHxHEIGHT   sets DISPLAY
#   window_id "caption"            the id of the window captioned exactly so
#   menu_bar_height WINDOW HEIGHT  how far a window's menu bar moves its
#                                  designed layout down, in pixels: what its
#                                  client has beyond the designed outer
#                                  HEIGHT (in pixels) less the frame
#   private_settings               the program's settings (and Qt's) in
#                                  X_WORK, not the user's

X_WORK=""
X_PIDS=()
trap 'for pid in "${X_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done; [ -z "$X_WORK" ] || rm -rf "$X_WORK"' EXIT

skip() {
    echo "SKIPPED: $*"
    exit 77
}

skip_without_x_session() {
    local tool
    for tool in Xvfb openbox wmctrl xdotool "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/test.sh installs it)"
    done
}

menu_bar_height() {
    local client top bottom
    client=$(xwininfo -id "$1" | awk '/^ *Height:/ { print $2 }')
    read -r _ _ top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
    echo $((client + top + bottom - $2))
}

private_settings() {
    [ -n "$X_WORK" ] || X_WORK="$(mktemp -d)"
    export XDG_CONFIG_HOME="$X_WORK/config"
}

start_x_session() {
    [ -n "$X_WORK" ] || X_WORK="$(mktemp -d)"
    exec 3>"$X_WORK/display"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp >"$X_WORK/xvfb.log" 2>&1 &
    X_PIDS+=($!)
    for _ in $(seq 600); do [ -s "$X_WORK/display" ] && break; sleep 0.05; done
    [ -s "$X_WORK/display" ] || { echo "FAIL: Xvfb did not start: $(cat "$X_WORK/xvfb.log")" >&2; exit 1; }
    export DISPLAY=":$(head -1 "$X_WORK/display")"
    # The window manager is ready once it lists its clients: a window mapped
    # before that (while a first start builds the font cache, it answers
    # long before) is never managed. One that could not connect yet (a busy
    # machine) is started again.
    local manager=""
    for _ in $(seq 600); do
        wmctrl -l >/dev/null 2>&1 && break
        if [ -z "$manager" ] || ! kill -0 "$manager" 2>/dev/null; then
            openbox >>"$X_WORK/openbox.log" 2>&1 &
            manager=$!
            X_PIDS+=("$manager")
        fi
        sleep 0.05
    done
    wmctrl -l >/dev/null 2>&1 ||
        { echo "FAIL: no window manager: $(cat "$X_WORK/openbox.log"); Xvfb: $(cat "$X_WORK/xvfb.log")" >&2; exit 1; }
}

# Waits up to 30 s for the window (a program's first start in a new system
# builds the font cache first); prints its id as a decimal number.
window_id() {
    for _ in $(seq 600); do
        local id
        id=$(wmctrl -l 2>/dev/null | awk -v t="$1" '{ c = $0; sub(/^[^ ]+ +[^ ]+ +[^ ]+ /, "", c); if (c == t) print $1 }' | head -1)
        [ -n "$id" ] && { echo "$((id))"; return 0; }
        sleep 0.05
    done
    echo "no window \"$1\"" >&2
    return 1
}

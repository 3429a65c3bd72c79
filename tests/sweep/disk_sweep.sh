#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every save onto a full disk and onto a read-only one (a small tmpfs of
# our own, so root only): each must end in one message that says why, with
# the old file as it was (tests/sweep/action_driver.cpp). Prints what each
# save said.
#   disk_sweep.sh ACTION_DRIVER
set -euo pipefail
DRIVER="$1"
[ "$(id -u)" -eq 0 ] || { echo "SKIPPED: mounting a tmpfs needs root"; exit 77; }
DISK="$(mktemp -d)"
export XDG_CONFIG_HOME="$(mktemp -d)"  # the program's settings: not the user's
trap 'umount "$DISK" 2>/dev/null || true; rmdir "$DISK"; rm -rf "$XDG_CONFIG_HOME"' EXIT
mount -t tmpfs -o size=1m tmpfs "$DISK" 2>/dev/null || { echo "SKIPPED: no tmpfs may be mounted here"; exit 77; }
umount "$DISK"

failed=0
# save ACTION FILE STATE: prepares the disk (full or read-only), saves over
# an old FILE and checks the outcome.
save() {
    mount -t tmpfs -o size=1m tmpfs "$DISK"
    printf 'old contents' >"$DISK/$2"
    case "$3" in
        full) dd if=/dev/zero of="$DISK/filler" bs=4k 2>/dev/null || true ;;
        nearly-full)  # room for the save to begin, not to end
            dd if=/dev/zero of="$DISK/filler" bs=4k 2>/dev/null || true
            truncate -s -12K "$DISK/filler" ;;
        read-only) mount -o remount,ro "$DISK" ;;
    esac
    local code=0
    timeout 120 "$DRIVER" "$1" "$DISK/$2" >"$DISK.log" 2>&1 || code=$?
    local said
    said=$(sed -n 's/^shown: //p' "$DISK.log" | head -1)
    local why="не хватило места"
    [ "$3" = read-only ] && why="только для чтения"
    # No room is told with the room the file needed and, less, the room
    # the disk had before the save took it.
    local room_told=yes
    if [ "$3" != read-only ]; then
        local needed free
        needed=$(sed -n 's/.*нужно не меньше \([0-9 ]*\) КБ.*/\1/p' <<<"$said" | tr -d ' ')
        free=$(sed -n 's/.*а свободно \([0-9 ]*\) КБ.*/\1/p' <<<"$said" | tr -d ' ')
        { [ -n "$needed" ] && [ -n "$free" ] && [ "$needed" -gt "$free" ]; } || room_told=no
        [ "$3" = nearly-full ] && [ "${free:-0}" -eq 0 ] && room_told=no
    fi
    if [ "$code" -ne 3 ] || [ "$(cat "$DISK/$2")" != "old contents" ] || [[ "$said" != *"$why"* ]] ||
       [ "$room_told" = no ]; then
        echo "FAIL: $1 onto a $3 disk ended with $code" >&2
        sed 's/^/    /' "$DISK.log" >&2
        failed=1
    else
        echo "$1 onto a $3 disk: $said"
    fi
    rm -f "$DISK.log"
    umount "$DISK"
}

for state in full nearly-full read-only; do
    save csv table.csv "$state"
    save png picture.png "$state"
    save svg picture.svg "$state"
    save pdf report.pdf "$state"
done
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed"
exit "$failed"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A clean tree's /dev is a tmpfs of its own, not the host's /dev bound in:
# a mount a killed run leaves behind then holds nothing of the host's, and
# removing build/ through it removes only the tree's own nodes. The nodes a
# build uses work, and unmounting leaves no mount behind. Root only
# (skipped, exit 77, otherwise).
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "SKIPPED: mounting needs root"; exit 77; }
source "$(cd "$(dirname "$0")/../.." && pwd)/scripts/cleantree.sh"
tree=$(mktemp -d)
trap 'unmount_tree "$tree"; rmdir "$tree/proc" "$tree/dev" "$tree"' EXIT
mkdir "$tree/proc" "$tree/dev"
mount_tree "$tree"
[ "$(findmnt -n -o FSTYPE --target "$tree/dev")" = tmpfs ] || { echo "the tree's /dev is not a tmpfs" >&2; exit 1; }
[ "$(stat -c %d "$tree/dev")" != "$(stat -c %d /dev)" ] || { echo "the tree's /dev is the host's" >&2; exit 1; }
[ "$(stat -c '%F %t %T' "$tree/dev/null")" = "character special file 1 3" ] || { echo "no /dev/null in the tree" >&2; exit 1; }
echo written >"$tree/dev/null"
[ "$(head -c 16 "$tree/dev/urandom" | wc -c)" = 16 ] || { echo "no /dev/urandom in the tree" >&2; exit 1; }
unmount_tree "$tree"
if findmnt -n -R "$tree" >/dev/null; then echo "a mount is left in the tree" >&2; exit 1; fi
echo "ok: the tree's /dev is its own"

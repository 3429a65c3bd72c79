#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package as a user's machine meets it: a clean Debian 12 chroot
# (debootstrap, downloaded), the package installed with apt so that it pulls
# its dependencies, the program started under Xvfb until its main window
# shows, and the package purged again, leaving no file of its own behind.
# Root only; run by hand after scripts/package.sh.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
[ "$(id -u)" -eq 0 ] || { echo "run as root: debootstrap and chroot need it" >&2; exit 1; }
install_missing debootstrap
DEB=$(ls "$BUILDS"/debian/first/lab3-branches-series_*_*.deb | grep -v dbgsym)
ROOTFS="$BUILDS/chroot"
[ -x "$ROOTFS/usr/bin/apt-get" ] || debootstrap --variant=minbase bookworm "$ROOTFS" http://deb.debian.org/debian
cp "$DEB" "$ROOTFS/tmp/"
in_root() { chroot "$ROOTFS" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
mountpoint -q "$ROOTFS/proc" || mount -t proc proc "$ROOTFS/proc"
trap 'umount "$ROOTFS/proc" 2>/dev/null || true' EXIT

in_root apt-get update -qq
in_root apt-get install -y -qq xvfb xauth x11-utils >/dev/null
in_root apt-get install -y -qq "/tmp/$(basename "$DEB")"
in_root dpkg -L lab3-branches-series | grep -E '^/usr/(bin|share/(applications|icons|metainfo|man))' >/dev/null
# Started until its main window is on the display, then ended.
in_root sh -c 'LC_ALL=C.UTF-8 xvfb-run -a sh -c "lab3-branches-series & for i in \$(seq 50); do xwininfo -root -tree | grep -q \"Lab 3\" && break; sleep 0.2; done; xwininfo -root -tree | grep -q \"Lab 3\"; code=\$?; kill %1; exit \$code"'
echo "ok: installed and started"
in_root apt-get purge -y -qq lab3-branches-series >/dev/null
in_root dpkg -s lab3-branches-series >/dev/null 2>&1 && { echo "still installed" >&2; exit 1; }
left=$(in_root sh -c 'find / -xdev \( -name "*lab3*" -o -name "*Lab3BranchesSeries*" \) -not -path "/tmp/*" -not -path "/proc/*" -not -path "/var/cache/*" -not -path "/var/lib/apt/*" -print')
[ -z "$left" ] || { echo "left behind: $left" >&2; exit 1; }
echo "ok: purged, nothing of it left"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package as Debian's build daemons build it, after scripts/package.sh:
# a minimal bookworm tree made by mmdebstrap from the apt sources this
# machine uses, with only the source package's Build-Depends installed (no
# Recommends), where an unprivileged user with no network builds it and
# runs its tests; a second build there, in another folder and without the
# tests, must give the same bytes, and so must the build on this machine
# where it had the same versions of the build's packages. Then
# the built package installed in a second clean tree by autopkgtest, which
# runs its tests (debian/tests) there.
# Needs root (for the trees) and apt sources; without either it says so and
# is skipped (exit 77).
set -euo pipefail
source "$(dirname "$0")/setup.sh"

skip() {
    echo "SKIPPED: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "the clean room needs root to make its trees"
SOURCES=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -s "$file" ] && grep -qE '^(deb|Types:)' "$file" && SOURCES+=("$file")
done
[ ${#SOURCES[@]} -gt 0 ] || skip "this machine has no apt sources to make the trees from"
install_missing mmdebstrap

PACKAGED="$BUILDS/debian/first"
DSC=$(ls "$PACKAGED"/*.dsc 2>/dev/null) || { echo "no source package: run scripts/package.sh first" >&2; exit 1; }
ROOM="$BUILDS/cleanroom"
TREE="$ROOM/build-tree"
unmount() {
    for mounted in "$TREE/proc" "$TREE/dev"; do
        mountpoint -q "$mounted" && umount -l "$mounted"
    done
    return 0
}
trap unmount EXIT
unmount
rm -rf "$ROOM"
mkdir -p "$ROOM"

echo "== The build tree"
mmdebstrap --quiet --mode=root --variant=buildd --aptopt='APT::Install-Recommends "false"' \
    bookworm "$TREE" "${SOURCES[@]}"
mount -t proc proc "$TREE/proc"
mount --bind /dev "$TREE/dev"
in_tree() {
    chroot "$TREE" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}
mkdir -p "$TREE/build/first" "$TREE/build/second/elsewhere"
cp "$DSC" "$PACKAGED"/*.orig.tar.* "$PACKAGED"/*.debian.tar.* "$TREE/build/"
in_tree dpkg-source --no-check -x "/build/$(basename "$DSC")" /build/first/src >/dev/null
in_tree apt-get update -qq
in_tree apt-get build-dep -y -qq --no-install-recommends /build/first/src >/dev/null
in_tree useradd --create-home builder
in_tree dpkg-source --no-check -x "/build/$(basename "$DSC")" /build/second/elsewhere/src >/dev/null
in_tree chown -R builder: /build

# build FOLDER [OPTIONS]: as the builder, with no network (a namespace of
# its own with no interface up).
build() {
    echo "== Built in the clean room: $1 ${2:-}"
    unshare --net chroot "$TREE" env -i PATH=/usr/bin:/bin HOME=/home/builder LC_ALL=C.UTF-8 \
        DEB_BUILD_OPTIONS="${2:-}" /usr/sbin/runuser -u builder -- \
        sh -c "cd $1/src && dpkg-buildpackage -us -uc -b -j$(nproc)" >"$ROOM/$(basename "$1").log" 2>&1 ||
        { tail -60 "$ROOM/$(basename "$1").log"; return 1; }
}
build /build/first
grep -E 'tests passed|tests failed' "$ROOM/first.log"
build /build/second/elsewhere nocheck
# The versions a .buildinfo names: one "package=version" a line.
build_environment() {
    sed -n '/^Installed-Build-Depends:/,/^[A-Z][A-Za-z-]*:/p' "$1" | sed -n 's/^ *\([^ ]*\) (= \([^)]*\)).*/\1=\2/p' | LC_ALL=C sort -t= -k1,1
}
same_bytes() {  # the first's .debs against those in each folder after it
    local deb folder
    for deb in "$1"/*.deb; do
        for folder in "${@:2}"; do
            cmp "$deb" "$folder/$(basename "$deb")" ||
                { echo "not the same bytes: $folder/$(basename "$deb")" >&2; exit 1; }
        done
    done
}
same_bytes "$TREE/build/first" "$TREE/build/second/elsewhere"
echo "two clean-room builds, the same bytes: $(cd "$TREE/build/first" && sha256sum ./*.deb | tr '\n' ' ')"
# This machine's build can give the same bytes where it had the same
# versions of what the clean room's build had.
differing=$(LC_ALL=C join -t= -j1 <(build_environment "$PACKAGED"/*.buildinfo) <(build_environment "$TREE"/build/first/*.buildinfo) |
            awk -F= '$2 != $3 { print $1 " " $2 " here, " $3 " there" }')
if [ -z "$differing" ]; then
    same_bytes "$TREE/build/first" "$PACKAGED"
    echo "and the same as this machine's"
else
    echo "this machine's build differs from the clean room's in $(wc -l <<<"$differing") packages' versions" \
         "(first: $(head -1 <<<"$differing")): its bytes are not compared"
fi
unmount

echo "== The package's tests in a second clean tree"
# autopkgtest runs inside it on the "null" testbed: the tree is the testbed.
TREE="$ROOM/test-tree"
mmdebstrap --quiet --mode=root --variant=apt --aptopt='APT::Install-Recommends "false"' --include=autopkgtest \
    bookworm "$TREE" "${SOURCES[@]}"
mount -t proc proc "$TREE/proc"
mount --bind /dev "$TREE/dev"
DEB=$(ls "$PACKAGED"/*.deb | grep -v dbgsym)
mkdir -p "$TREE/build"
cp "$DEB" "$DSC" "$PACKAGED"/*.orig.tar.* "$PACKAGED"/*.debian.tar.* "$TREE/build/"
in_tree apt-get update -qq
in_tree autopkgtest --quiet "/build/$(basename "$DEB")" "/build/$(basename "$DSC")" -- null >"$ROOM/autopkgtest.log" 2>&1 ||
    { tail -60 "$ROOM/autopkgtest.log"; echo "autopkgtest failed" >&2; exit 1; }
grep -E '^installed-program' "$ROOM/autopkgtest.log"
echo "autopkgtest: passed"

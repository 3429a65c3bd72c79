#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package as Debian's build daemons build it, after scripts/package.sh:
# a minimal tree of the suite made by mmdebstrap (scripts/cleantree.sh),
# with only the source package's Build-Depends installed (no Recommends),
# where an unprivileged user with no network builds it and runs its tests.
# For this machine's own suite a second build there, beside the first, in
# another folder and without the tests, must give the same bytes, and so
# must the build on this machine where it had the same versions of the
# build's packages. Then the built package installed in a second clean tree
# of the suite, made beside the first, by autopkgtest, which runs its tests
# (debian/tests) there.
# Needs root (for the trees) and apt sources; without either it says so and
# is skipped (exit 77). Its logs are in build/cleanroom/SUITE/.
#   scripts/cleanroom.sh [SUITE]   this machine's suite (bookworm) unless named
set -euo pipefail
source "$(dirname "$0")/setup.sh"
source "$ROOT/scripts/cleantree.sh"

skip_unless_trees_can_be_made
SUITE=${1:-$HOST_SUITE}
PACKAGED="$BUILDS/debian/first"
DSC=$(ls "$PACKAGED"/*.dsc 2>/dev/null) || { echo "no source package: run scripts/package.sh first" >&2; exit 1; }
ROOM="$BUILDS/cleanroom/$SUITE"
TREE="$ROOM/build-tree"
trap 'unmount_tree "$ROOM/build-tree"; unmount_tree "$ROOM/test-tree"' EXIT
unmount_tree "$ROOM/build-tree"
unmount_tree "$ROOM/test-tree"
rm -rf "$ROOM"
mkdir -p "$ROOM"

echo "== The $SUITE build tree, and beside it the tree for the package's tests"
# autopkgtest runs inside the second on the "null" testbed: the tree is the testbed.
make_tree "$SUITE" "$ROOM/test-tree" --variant=apt --include=autopkgtest >"$ROOM/test-tree.log" 2>&1 &
testTree=$!
make_tree "$SUITE" "$TREE" --variant=buildd
mount_tree "$TREE"
mkdir -p "$TREE/build/first" "$TREE/build/second/elsewhere"
cp "$DSC" "$PACKAGED"/*.orig.tar.* "$PACKAGED"/*.debian.tar.* "$TREE/build/"
in_tree dpkg-source --no-check -x "/build/$(basename "$DSC")" /build/first/src >/dev/null
in_tree apt-get update -qq
in_tree apt-get build-dep -y -qq --no-install-recommends /build/first/src >/dev/null
keep_downloads "$SUITE" "$TREE"
in_tree useradd --create-home builder
in_tree dpkg-source --no-check -x "/build/$(basename "$DSC")" /build/second/elsewhere/src >/dev/null
in_tree chown -R builder: /build

# build FOLDER [OPTIONS]: as the builder, with no network (a namespace of
# its own with no interface up).
build() {
    echo "== Built in the $SUITE clean room: $1 ${2:-}"
    unshare --net chroot "$TREE" env -i PATH=/usr/bin:/bin HOME=/home/builder LC_ALL=C.UTF-8 \
        DEB_BUILD_OPTIONS="${2:-}" /usr/sbin/runuser -u builder -- \
        sh -c "cd $1/src && dpkg-buildpackage -us -uc -b -j$(jobs)" >"$ROOM/$(basename "$1").log" 2>&1 ||
        { tail -60 "$ROOM/$(basename "$1").log"; return 1; }
}
# On this machine's suite a second build, without the tests, beside the first.
second=""
if [ "$SUITE" = "$HOST_SUITE" ]; then
    build /build/second/elsewhere nocheck &
    second=$!
fi
build /build/first
grep -E 'tests passed|tests failed' "$ROOM/first.log"
[ -z "$second" ] || wait "$second"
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
if [ "$SUITE" = "$HOST_SUITE" ]; then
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
fi
unmount_tree "$TREE"

echo "== The package's tests in the second clean $SUITE tree"
wait "$testTree" || { tail -30 "$ROOM/test-tree.log"; exit 1; }
BUILT="$TREE/build/first"
TREE="$ROOM/test-tree"
mount_tree "$TREE"
DEB=$(ls "$BUILT"/*.deb | grep -v dbgsym)
mkdir -p "$TREE/build"
cp "$DEB" "$DSC" "$PACKAGED"/*.orig.tar.* "$PACKAGED"/*.debian.tar.* "$TREE/build/"
in_tree apt-get update -qq
in_tree autopkgtest --quiet "/build/$(basename "$DEB")" "/build/$(basename "$DSC")" -- null >"$ROOM/autopkgtest.log" 2>&1 ||
    { tail -60 "$ROOM/autopkgtest.log"; echo "autopkgtest failed" >&2; exit 1; }
keep_downloads "$SUITE" "$TREE"
grep -E '^installed-program' "$ROOM/autopkgtest.log"
echo "autopkgtest on $SUITE: passed"

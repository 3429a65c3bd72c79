#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian source and binary packages as a distribution does:
# the upstream tarball made with git archive of the commit checked out
# (the release's version at the commit that made the release, a snapshot's
# after it: scripts/release.sh), the committed debian/ beside it in the
# 3.0 (quilt) format, and dpkg-buildpackage with
# dpkg-buildflags' hardening and SOURCE_DATE_EPOCH from the changelog, under
# build/debian/. Then checks what a distribution checks: lintian on the
# .changes and the .dsc (--pedantic --info --display-experimental: nothing
# but what an initial upload leaves to its uploader), the desktop entry and
# the metainfo. The tests ran before (DEB_BUILD_OPTIONS=nocheck here; the
# clean-room build, scripts/cleanroom.sh, runs them at build time).
# Prints the binary package's path last.
#   scripts/package.sh [--twice]   --twice: a second build from another
#                                  folder, later, must give the same bytes
set -euo pipefail
source "$(dirname "$0")/setup.sh"

install_missing "${PACKAGES_RUN[@]}" "${PACKAGES_PACKAGE[@]}"
OUT="$BUILDS/debian"
source "$ROOT/scripts/release.sh"
NAME=$PACKAGE_NAME
COMMIT=$(git -C "$ROOT" rev-parse HEAD)
UPSTREAM=$(upstream_version "$ROOT" "$COMMIT")
[ -n "$(release_commit "$ROOT" "$COMMIT")" ] ||
    echo "note: the history does not reach the release (a shallow clone?): the snapshot's version has no count"
[ -z "$(git -C "$ROOT" status --porcelain --untracked-files=no)" ] ||
    echo "note: the package is made of the last commit; what is not committed is not in it"
ORIG="${NAME}_$UPSTREAM.orig.tar.gz"
echo "version $UPSTREAM-1 of commit $COMMIT"

# build_in FOLDER: the packages built from the upstream tarball and the
# packaging (debian/ as committed), unpacked in FOLDER, left in FOLDER's parent.
build_in() {
    rm -rf "$1"
    mkdir -p "$(dirname "$1")"
    make_orig "$ROOT" "$COMMIT" "$UPSTREAM" "$(dirname "$1")/$ORIG"
    mkdir -p "$1"
    tar -xzf "$(dirname "$1")/$ORIG" -C "$1" --strip-components=1
    git -C "$ROOT" archive --format=tar "$COMMIT" debian | tar -xf - -C "$1"
    if [ "$UPSTREAM-1" != "$(changelog_version "$ROOT" "$COMMIT")" ]; then
        { snapshot_entry "$ROOT" "$COMMIT" "$UPSTREAM"; cat "$1/debian/changelog"; } >"$1/debian/changelog.new"
        mv "$1/debian/changelog.new" "$1/debian/changelog"
    fi
    (cd "$1" && DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -j"$(jobs)" >"$1.log" 2>&1) ||
        { tail -40 "$1.log"; return 1; }
}

rm -rf "$OUT"
mkdir -p "$OUT/first"
build_in "$OUT/first/$NAME"
CHANGES=$(ls "$OUT"/first/${NAME}_*.changes)
DSC=$(ls "$OUT"/first/${NAME}_*.dsc)
DEB=$(ls "$OUT"/first/${NAME}_*_*.deb | grep -v dbgsym)

desktop-file-validate "$ROOT"/app/*.desktop
appstreamcli validate --no-net --pedantic "$OUT"/first/lab3-branches-series/obj-*/app/*.metainfo.xml
# An initial upload closes its ITP bug, which only the uploader can file;
# the project has no public home yet, for a Homepage or upstream metadata
# to name (README: Install); the changelog targets unstable, whose policy
# is newer than the one bookworm's lintian knows.
lintian --pedantic --info --display-experimental --fail-on error,warning,info,pedantic,experimental \
    --suppress-tags initial-upload-closes-no-bugs,no-homepage-field,upstream-metadata-file-is-missing,newer-standards-version \
    "$CHANGES" "$DSC"

# The hardening the flags promise, in the installed program.
PROGRAM="$OUT/first/$NAME/debian/$NAME/usr/bin/$NAME"
SYMBOLS=$(readelf -W --dyn-syms "$PROGRAM")
DYNAMIC=$(readelf -W -d "$PROGRAM")
harden() {  # what, whether it holds
    [ "$2" = yes ] || { echo "the program lacks $1" >&2; exit 1; }
}
harden "the stack protector" "$(grep -q __stack_chk_fail <<<"$SYMBOLS" && echo yes)"
harden "_FORTIFY_SOURCE" "$(grep -Eq '__[a-z_]+_chk' <<<"$SYMBOLS" && echo yes)"
harden "BIND_NOW" "$(grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <<<"$DYNAMIC" && echo yes)"
harden "no RUNPATH" "$(grep -Eq 'RUNPATH|RPATH' <<<"$DYNAMIC" || echo yes)"
harden "position independence" "$(grep -q 'FLAGS_1.*PIE' <<<"$DYNAMIC" && echo yes)"
echo "hardened: stack protector, _FORTIFY_SOURCE, BIND_NOW, PIE, no RUNPATH"

if [ "${1:-}" = "--twice" ]; then
    sleep 2  # another time, another folder
    mkdir -p "$OUT/second/elsewhere"
    build_in "$OUT/second/elsewhere/$NAME"
    for deb in "$OUT"/first/*.deb; do
        cmp "$deb" "$OUT/second/elsewhere/$(basename "$deb")" || { echo "not reproducible: $(basename "$deb")" >&2; exit 1; }
    done
    echo "two builds, the same bytes: $(cd "$OUT/first" && sha256sum ./*.deb | tr '\n' ' ')"
fi
echo "$DEB"

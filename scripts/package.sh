#!/usr/bin/env bash
# Builds the Debian source and binary packages as a distribution does
# (dpkg-buildpackage from debian/, with dpkg-buildflags' hardening and
# SOURCE_DATE_EPOCH from the changelog) in a copy of the tracked sources
# under build/debian/, and checks what a distribution checks: lintian on
# the .changes (--pedantic --info: nothing but the overrides written beside
# their reasons), the desktop entry and the metainfo. Prints the binary
# package's path last.
#   scripts/package.sh [--twice]   --twice: a second build from another
#                                  folder, later, must give the same bytes
set -euo pipefail
source "$(dirname "$0")/setup.sh"

install_missing "${PACKAGES_RUN[@]}" "${PACKAGES_PACKAGE[@]}"
OUT="$BUILDS/debian"

# build_in FOLDER: the packages built from a copy of the sources in FOLDER,
# left in FOLDER's parent.
build_in() {
    rm -rf "$1"
    mkdir -p "$1"
    git -C "$ROOT" ls-files -z --cached --others --exclude-standard | (cd "$ROOT" && tar --null -T - -cf -) | tar -xf - -C "$1"
    (cd "$1" && dpkg-buildpackage -us -uc -j"$(nproc)" >"$1.log" 2>&1) || { tail -40 "$1.log"; return 1; }
}

rm -rf "$OUT"
mkdir -p "$OUT/first"
build_in "$OUT/first/lab3-branches-series"
CHANGES=$(ls "$OUT"/first/lab3-branches-series_*.changes)
DEB=$(ls "$OUT"/first/lab3-branches-series_*_*.deb | grep -v dbgsym)

desktop-file-validate "$ROOT"/app/*.desktop
appstreamcli validate --no-net --pedantic "$OUT"/first/lab3-branches-series/obj-*/app/*.metainfo.xml
lintian --pedantic --info --fail-on error,warning,info,pedantic "$CHANGES"

# The hardening the flags promise, in the installed program.
PROGRAM="$OUT/first/lab3-branches-series/debian/lab3-branches-series/usr/bin/lab3-branches-series"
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
    build_in "$OUT/second/elsewhere/lab3-branches-series"
    for deb in "$OUT"/first/*.deb; do
        cmp "$deb" "$OUT/second/elsewhere/$(basename "$deb")" || { echo "not reproducible: $(basename "$deb")" >&2; exit 1; }
    done
    echo "two builds, the same bytes: $(cd "$OUT/first" && sha256sum ./*.deb | tr '\n' ' ')"
fi
echo "$DEB"

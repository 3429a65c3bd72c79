#!/usr/bin/env bash
# Builds the Debian package from the program's build and checks what a
# distribution checks: lintian on the package (no error), the desktop entry
# (desktop-file-validate) and the metainfo (appstreamcli, without network).
# Prints the package's path last.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

install_missing "${PACKAGES_RUN[@]}" "${PACKAGES_PACKAGE[@]}"
build program -DLAB3_BUILD_TESTS=OFF -DLAB3_BUILD_BENCH=OFF
(cd "$BUILDS/program" && cpack -G DEB >/dev/null)
DEB=$(ls "$BUILDS"/program/lab3-branches-series_*.deb)

desktop-file-validate "$ROOT"/app/*.desktop
appstreamcli validate --no-net --pedantic "$BUILDS"/program/app/*.metainfo.xml
lintian --fail-on error --info "$DEB"
echo "$DEB"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build needs (only those missing), and
# configures and builds. Sourced by the other scripts; each build has its own
# folder under build/: program (the program alone), all (with tests and
# benchmarks), sanitize, fuzz.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILDS="$ROOT/build"

# What the program needs to build and show its windows: Qt, the font the
# layouts are measured in, the SVG plugin for its icon, Qt's own translations,
# Qt Charts for the plots and Qt SVG to save them, Qt's Linguist tools that
# compile the translations (lrelease) and keep them (lupdate), librsvg's
# rsvg-convert that draws the icons from their SVG, what the busy cursor
# needs to reach the X display while a handler runs, and Qt's Wayland
# platform for a desktop without XWayland; MPFR for the exact reference.
PACKAGES_RUN=(g++ cmake make qt6-base-dev libgl-dev fonts-liberation libqt6svg6 qt6-translations-l10n
              qt6-charts-dev libqt6opengl6-dev qt6-svg-dev qt6-l10n-tools libxcb1-dev qt6-wayland
              librsvg2-bin libmpfr-dev libhwy-dev libsleef-dev zlib1g-dev)
# What the tests add: GoogleTest, Google Benchmark, GMP for the exactness
# sweep, a real X server with a window manager to drive, a headless Wayland
# compositor, the accessibility bus and its Python bindings to read the
# windows as a screen reader does, clang for fuzzing, poppler-utils to read
# the reports back.
PACKAGES_TEST=(libgtest-dev libbenchmark-dev libgmp-dev libxcb1-dev xvfb xauth xdotool openbox wmctrl x11-utils
               weston dbus at-spi2-core python3-pyatspi python3-xlib clang libclang-rt-14-dev poppler-utils)
# What building and checking the Debian package needs, and its clean room.
PACKAGES_PACKAGE=(dpkg-dev debhelper fakeroot lintian desktop-file-utils appstream file binutils mmdebstrap)

install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# How many jobs a build or a test run starts: the machine's cores, or the
# share the test command gives each of its passes that run side by side.
jobs() {
    echo "${LAB3_JOBS:-$(nproc)}"
}

# build DIR [CMAKE OPTIONS...]: configures and builds $BUILDS/DIR.
build() {
    local dir="$BUILDS/$1"
    shift
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$(jobs)"
}

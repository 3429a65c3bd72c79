#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up and starts the program.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

install_missing "${PACKAGES_RUN[@]}"
build program -DLAB3_BUILD_TESTS=OFF -DLAB3_BUILD_BENCH=OFF

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to show the windows on; to run it without one: xvfb-run -a $0" >&2
    exit 1
fi
exec "$BUILDS/program/app/lab3-branches-series"

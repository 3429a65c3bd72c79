#!/usr/bin/env bash
# Sets everything up and runs every test: the unit and window tests
# (offscreen) and the end-to-end test of the real program in Xvfb.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

install_missing "${PACKAGES_RUN[@]}" "${PACKAGES_TEST[@]}"
build -DLAB3_BUILD_TESTS=ON -DLAB3_BUILD_BENCH=ON

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"

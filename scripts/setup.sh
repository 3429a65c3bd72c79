#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then
# configures and builds into build/. Sourced by run.sh and test.sh.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${LAB3_BUILD_DIR:-$ROOT/build}"

# What the program needs to build and show its windows.
PACKAGES_RUN=(g++ cmake make qt6-base-dev libgl-dev fonts-liberation)
# What the tests add: GoogleTest, Google Benchmark, GMP for the exactness
# sweep, a real X server with a window manager to drive, clang for fuzzing.
PACKAGES_TEST=(libgtest-dev libbenchmark-dev libgmp-dev libxcb1-dev xvfb xauth xdotool openbox wmctrl
               clang libclang-rt-14-dev)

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

# build [DIR] [CMAKE OPTIONS...]: configures and builds DIR (build/ by default).
build() {
    local dir="$BUILD"
    if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then dir="$1"; shift; fi
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}

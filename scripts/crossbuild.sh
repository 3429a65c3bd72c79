#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The numbers (calc/ and their tests, the last commit's) cross-compiled for
# another Debian architecture in a clean tree with only the cross compiler
# and that architecture's libraries, and their tests run there under
# qemu-user: the same bit-for-bit checks as on this processor. Needs root
# and apt sources, as the clean room does (else exit 77). Its log is
# build/cross/ARCH/cross.log; prints the count of test cases passed.
#   scripts/crossbuild.sh ARCH [SUITE]   arm64, armhf...; this machine's suite unless named
set -euo pipefail
source "$(dirname "$0")/setup.sh"
source "$ROOT/scripts/cleantree.sh"

skip_unless_trees_can_be_made
ARCH=$1
SUITE=${2:-$HOST_SUITE}
GNU=$(dpkg-architecture -a"$ARCH" -qDEB_HOST_GNU_TYPE 2>/dev/null)
CPU=$(dpkg-architecture -a"$ARCH" -qDEB_HOST_GNU_CPU 2>/dev/null)
PROCESSOR=$CPU
[ "$CPU" = arm ] && PROCESSOR=armv7l
ROOM="$BUILDS/cross/$ARCH"
TREE="$ROOM/tree"
trap 'unmount_tree "$TREE"' EXIT
unmount_tree "$TREE"
rm -rf "$ROOM"
mkdir -p "$ROOM"

echo "== The numbers cross-compiled for $ARCH ($SUITE), their tests under qemu-$CPU"
libraries=()
for package in libhwy-dev libsleef-dev libmpfr-dev libgmp-dev libgtest-dev; do
    libraries+=("$package:$ARCH")
done
make_tree "$SUITE" "$TREE" --variant=apt --architectures="amd64,$ARCH" \
    --include="cmake,make,g++-$GNU,qemu-user-static,$(IFS=,; echo "${libraries[*]}")" >"$ROOM/cross.log" 2>&1 ||
    { tail -30 "$ROOM/cross.log"; exit 1; }
mount_tree "$TREE"
mkdir -p "$TREE/src"
git -C "$ROOT" archive --format=tar HEAD | tar -xf - -C "$TREE/src"
{
    in_tree cmake -S /src -B /build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAB3_NUMBERS_ONLY=ON \
        -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR="$PROCESSOR" -DCMAKE_CXX_COMPILER="$GNU-g++" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/qemu-$CPU-static"
    in_tree cmake --build /build -j "$(jobs)"
    in_tree ctest --test-dir /build --output-on-failure -j "$(jobs)" --output-junit /build/ctest-results.xml
} >>"$ROOM/cross.log" 2>&1 || { tail -60 "$ROOM/cross.log"; echo "the $ARCH build or its tests failed" >&2; exit 1; }
read -r passed skipped failed < <(python3 "$ROOT/scripts/count_tests.py" "$TREE/build/ctest-results.xml" "$TREE/build/test-reports")
echo "$ARCH: $passed test cases passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]

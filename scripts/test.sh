#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up and runs every test: the unit and window tests
# (offscreen) and the end-to-end tests of the real program in Xvfb and on
# Wayland (weston, headless); then the
# numbers' tests built for this processor (-march=native), the
# same suite again built with AddressSanitizer and UndefinedBehaviorSanitizer
# (LeakSanitizer included), the fuzzers for a bounded time, and the Debian
# packages with the checks a distribution runs on them: lintian, the
# hardening flags, two builds that must give the same bytes, and a build in
# a clean room with only the Build-Depends and no network, whose package
# passes its autopkgtest in another clean tree.
#   scripts/test.sh --quick   the first pass only
set -euo pipefail
source "$(dirname "$0")/setup.sh"

install_missing "${PACKAGES_RUN[@]}" "${PACKAGES_TEST[@]}" "${PACKAGES_PACKAGE[@]}"
export QT_QPA_PLATFORM=offscreen
PASSED=0
SKIPPED=0

# ctest DIR: runs the suite in $BUILDS/DIR and counts its test cases: what
# passed and what reported itself skipped (ctest counts those among the passed).
run_ctest() {
    local reports="$BUILDS/$1/test-reports" junit="$BUILDS/$1/ctest-results.xml" counts
    rm -rf "$reports"
    ctest --test-dir "$BUILDS/$1" --output-on-failure -j "$(nproc)" --output-junit "$junit" | tee "$BUILDS/$1/ctest.log"
    read -r passed skipped _ < <(python3 "$ROOT/scripts/count_tests.py" "$junit" "$reports")
    PASSED=$((PASSED + passed))
    SKIPPED=$((SKIPPED + skipped))
}

summary() {
    echo "Summary: $PASSED passed, 0 failed, $SKIPPED skipped"
}

echo "== Tests"
build all -DLAB3_BUILD_TESTS=ON -DLAB3_BUILD_BENCH=ON
run_ctest all
if [ "${1:-}" = "--quick" ]; then
    summary
    exit 0
fi

echo "== The numbers' tests built for this processor (-march=native: fused multiply-add and its widest vectors)"
cmake -S "$ROOT" -B "$BUILDS/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-march=native \
      -DLAB3_BUILD_TESTS=ON -DLAB3_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILDS/native" --target calc_tests -j "$(nproc)"
"$BUILDS/native/tests/calc_tests" --gtest_brief=1
# Not one fused multiply-add in the numbers' code, where the processor has
# them, nor in the vector lanes that a baseline build dispatches to.
for lib in "$BUILDS/native/calc/libcalc.a" "$BUILDS/all/calc/libcalc.a"; do
    fused=$(objdump -d "$lib" | grep -cE '\bvfn?m(add|sub)' || true)
    if [ "$fused" -ne 0 ]; then
        echo "$lib holds $fused fused multiply-adds"
        exit 1
    fi
done
PASSED=$((PASSED + 2))

echo "== Tests with AddressSanitizer and UndefinedBehaviorSanitizer"
build sanitize -DLAB3_SANITIZE=ON -DLAB3_BUILD_TESTS=ON -DLAB3_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 \
LSAN_OPTIONS="suppressions=$ROOT/tests/support/lsan.supp" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_ctest sanitize

echo "== Fuzzing"
bash "$ROOT/scripts/fuzz.sh"
PASSED=$((PASSED + 2))  # the two fuzz targets

echo "== The Debian package, built twice"
"$ROOT/scripts/package.sh" --twice
PASSED=$((PASSED + 1))

echo "== The Debian package built in a clean room, and its autopkgtest"
status=0
"$ROOT/scripts/cleanroom.sh" || status=$?
case $status in
    0) PASSED=$((PASSED + 1)) ;;
    77) SKIPPED=$((SKIPPED + 1)) ;;
    *) exit "$status" ;;
esac

summary

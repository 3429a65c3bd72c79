#!/usr/bin/env bash
# Sets everything up and runs every test: the unit and window tests
# (offscreen) and the end-to-end test of the real program in Xvfb; then the
# same suite again built with AddressSanitizer and UndefinedBehaviorSanitizer
# (LeakSanitizer included), and the fuzzers for a bounded time.
#   scripts/test.sh --quick   the first pass only
set -euo pipefail
source "$(dirname "$0")/setup.sh"

install_missing "${PACKAGES_RUN[@]}" "${PACKAGES_TEST[@]}"
export QT_QPA_PLATFORM=offscreen

echo "== Tests"
build all -DLAB3_BUILD_TESTS=ON -DLAB3_BUILD_BENCH=ON
ctest --test-dir "$BUILDS/all" --output-on-failure -j "$(nproc)"
[ "${1:-}" = "--quick" ] && exit 0

echo "== Tests with AddressSanitizer and UndefinedBehaviorSanitizer"
build sanitize -DLAB3_SANITIZE=ON -DLAB3_BUILD_TESTS=ON -DLAB3_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 \
LSAN_OPTIONS="suppressions=$ROOT/tests/support/lsan.supp" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$BUILDS/sanitize" --output-on-failure -j "$(nproc)"

echo "== Fuzzing"
bash "$ROOT/scripts/fuzz.sh"

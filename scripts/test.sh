#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up and runs every test. First the unit and window tests
# (offscreen), the end-to-end tests of the real program in Xvfb and on
# Wayland (weston, headless) and the memory and disk sweeps. Then the other
# passes, in four lanes side by side where the machine has eight cores or more:
#  - the numbers' tests built for this processor (-march=native);
#  - the whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#  - every target built with Clang, and the numbers for this processor, their tests run;
#  - the fuzzers, for a bounded time;
#  - the numbers cross-compiled for arm64 and armhf side by side, their tests
#    under qemu-user;
#  - the Debian packages with the checks a distribution runs on them (lintian,
#    the hardening flags), then built in clean rooms of bookworm and trixie with
#    only the Build-Depends and no network (on bookworm twice, in two folders,
#    for the same bytes), each package passing its autopkgtest in another
#    clean tree.
# Every build fails on a warning. Each pass's log is build/logs/PASS.log.
#   scripts/test.sh --quick   the first pass only
set -euo pipefail
shopt -s inherit_errexit  # a failure inside $(...) fails it too
source "$(dirname "$0")/setup.sh"

install_missing "${PACKAGES_RUN[@]}" "${PACKAGES_TEST[@]}" "${PACKAGES_PACKAGE[@]}"
export QT_QPA_PLATFORM=offscreen
LOGS="$BUILDS/logs"
rm -rf "$LOGS"
mkdir -p "$LOGS"

# run_ctest DIR: runs the suite in $BUILDS/DIR; prints its count of test
# cases, "passed skipped", last (ctest counts the skipped among the passed).
run_ctest() {
    local reports="$BUILDS/$1/test-reports" junit="$BUILDS/$1/ctest-results.xml"
    rm -rf "$reports"
    ctest --test-dir "$BUILDS/$1" --output-on-failure -j "$(jobs)" --output-junit "$junit" >&2
    python3 "$ROOT/scripts/count_tests.py" "$junit" "$reports" | cut -d' ' -f1,2
}

# The passes after the first. Each prints its count, "passed skipped", last.
pass_native() {
    cmake -S "$ROOT" -B "$BUILDS/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-march=native \
          -DLAB3_WERROR=ON -DLAB3_BUILD_TESTS=ON -DLAB3_BUILD_BENCH=OFF >/dev/null
    cmake --build "$BUILDS/native" --target calc_tests -j "$(jobs)" >&2
    "$BUILDS/native/tests/calc_tests" --gtest_brief=1 >&2
    # Not one fused multiply-add in the numbers' code, where the processor
    # has them, nor in the vector lanes that a baseline build dispatches to.
    local lib fused
    for lib in "$BUILDS/native/calc/libcalc.a" "$BUILDS/all/calc/libcalc.a"; do
        fused=$(objdump -d "$lib" | grep -cE '\bvfn?m(add|sub)' || true)
        [ "$fused" -eq 0 ] || { echo "$lib holds $fused fused multiply-adds" >&2; return 1; }
    done
    echo "2 0"
}

pass_sanitize() {
    build sanitize -DLAB3_SANITIZE=ON -DLAB3_WERROR=ON -DLAB3_BUILD_TESTS=ON -DLAB3_BUILD_BENCH=OFF >&2
    ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS="suppressions=$ROOT/tests/support/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_ctest sanitize
}

# Every target with Clang, and the numbers again for this processor; the
# numbers' tests of both builds run.
pass_clang() {
    CXX=clang++ build clang -DLAB3_WERROR=ON -DLAB3_BUILD_TESTS=ON -DLAB3_BUILD_BENCH=ON >&2
    "$BUILDS/clang/tests/calc_tests" --gtest_brief=1 >&2
    CXX=clang++ cmake -S "$ROOT" -B "$BUILDS/clang-native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-march=native \
                      -DLAB3_WERROR=ON -DLAB3_NUMBERS_ONLY=ON >/dev/null
    cmake --build "$BUILDS/clang-native" -j "$(jobs)" >&2
    "$BUILDS/clang-native/tests/calc_tests" --gtest_brief=1 >&2
    echo "2 0"
}

pass_fuzz() {
    bash "$ROOT/scripts/fuzz.sh" >&2
    echo "2 0"  # the two fuzz targets
}

# cross ARCH: skipped (exit 77) where no clean tree can be made.
cross() {
    local status=0 out
    out=$(bash "$ROOT/scripts/crossbuild.sh" "$1") || status=$?
    echo "$out" >&2
    case $status in
        0) sed -n 's/.*: \([0-9]*\) test cases passed.*/\1 0/p' <<<"$out" | tail -1 ;;
        77) echo "0 1" ;;
        *) return "$status" ;;
    esac
}

# Both architectures side by side, each in its own tree with its own log:
# much of making a tree is downloading and unpacking, which the other's
# build and tests fill. Both are waited for; a failing one's log ends this
# pass's.
pass_cross() {
    local arches=(arm64 armhf) pids=() i status passed=0 skipped=0 failed=0 p s
    for i in 0 1; do
        cross "${arches[$i]}" >"$LOGS/cross-${arches[$i]}.count" 2>"$LOGS/cross-${arches[$i]}.log" &
        pids+=($!)
    done
    for i in 0 1; do
        status=0
        wait "${pids[$i]}" || status=$?
        if [ $status -ne 0 ]; then
            failed=1
            echo "== the ${arches[$i]} cross-build failed (build/logs/cross-${arches[$i]}.log ends)" >&2
            tail -60 "$LOGS/cross-${arches[$i]}.log" >&2
            continue
        fi
        read -r p s <"$LOGS/cross-${arches[$i]}.count"
        passed=$((passed + p)) skipped=$((skipped + s))
    done
    [ $failed -eq 0 ] || return 1
    cat "$LOGS"/cross-*.log >&2
    echo "$passed $skipped"
}

# The packages, then their clean rooms side by side; both are waited for,
# and a failing one's log ends this pass's.
pass_package() {
    # Two builds giving the same bytes are the clean room's to show (two
    # folders, and this machine's build where the versions match):
    # package.sh --twice would build twice more here.
    "$ROOT/scripts/package.sh" >&2
    local suites=(bookworm trixie) pids=() i status passed=1 skipped=0 failed=0
    for i in 0 1; do
        LAB3_JOBS=$(( ($(jobs) + 1) / 2 )) "$ROOT/scripts/cleanroom.sh" "${suites[$i]}" \
            >"$LOGS/cleanroom-${suites[$i]}.log" 2>&1 &
        pids+=($!)
    done
    for i in 0 1; do
        status=0
        wait "${pids[$i]}" || status=$?
        case $status in
            0) passed=$((passed + 1)) ;;
            77) skipped=$((skipped + 1)) ;;
            *) failed=1
               echo "== the ${suites[$i]} clean room failed (build/logs/cleanroom-${suites[$i]}.log ends)" >&2
               tail -60 "$LOGS/cleanroom-${suites[$i]}.log" >&2 ;;
        esac
    done
    [ $failed -eq 0 ] || return 1
    cat "$LOGS"/cleanroom-*.log >&2
    echo "$passed $skipped"
}

PASSED=0
SKIPPED=0
count() {  # adds a pass's "passed skipped"
    read -r passed skipped <<<"$1"
    PASSED=$((PASSED + passed))
    SKIPPED=$((SKIPPED + skipped))
}
summary() {
    echo "Summary: $PASSED passed, 0 failed, $SKIPPED skipped (test cases)"
}

# The passes after the first, in four lanes, each pass in a subshell of
# its own (where a failure stops it). Where the machine has eight cores or
# more the lanes run side by side, each with its share of the cores, and
# the packages' lane (mostly downloads and clean rooms) beside the first
# pass too; below that one pass after another.
LANES=("package" "sanitize native" "clang fuzz" "cross")
run_lane() {  # PASSES...: one after another; stops at the first that fails
    local pass began
    for pass in "$@"; do
        echo "== $pass"
        began=$SECONDS
        ( "pass_$pass" >"$LOGS/$pass.count" 2>"$LOGS/$pass.log" ) &
        wait $! || { echo "== FAILED: $pass (build/logs/$pass.log ends)"; tail -60 "$LOGS/$pass.log"; return 1; }
        echo "== $pass took $((SECONDS - began)) s"
    done
}
SIDE_BY_SIDE=$([ "${1:-}" != "--quick" ] && [ "$(nproc)" -ge 8 ] && echo yes || true)
LANE_JOBS=$(( ($(nproc) + 2) / 3 ))
start=$SECONDS
lanes=()
if [ -n "$SIDE_BY_SIDE" ]; then
    LAB3_JOBS=$LANE_JOBS run_lane ${LANES[0]} &
    lanes+=($!)
fi

echo "== Tests"
build all -DLAB3_WERROR=ON -DLAB3_BUILD_TESTS=ON -DLAB3_BUILD_BENCH=ON
echo "its build took $((SECONDS - start)) s"
first=$(run_ctest all 2> >(tee "$LOGS/all.log" >&2))
count "$first"
echo "the first pass took $((SECONDS - start)) s"
if [ "${1:-}" = "--quick" ]; then
    summary
    exit 0
fi

if [ -n "$SIDE_BY_SIDE" ]; then
    for lane in "${LANES[@]:1}"; do
        LAB3_JOBS=$LANE_JOBS run_lane $lane &
        lanes+=($!)
    done
    status=0
    for lane in "${lanes[@]}"; do
        wait "$lane" || status=1
    done
    [ $status -eq 0 ] || exit 1
else
    for lane in "${LANES[@]}"; do
        run_lane $lane
    done
fi
PASSES=(${LANES[*]})
for pass in "${PASSES[@]}"; do
    count "$(tail -1 "$LOGS/$pass.count")"
    echo "$pass: $(tail -1 "$LOGS/$pass.count") (passed skipped)"
done
echo "the whole command took $((SECONDS - start)) s"
summary

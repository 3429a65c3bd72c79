#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, 30 by default) from the committed seed corpus, all at
# once; any crash, sanitizer report or hang fails.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

install_missing clang libclang-rt-14-dev cmake make
FUZZ_BUILD="$BUILDS/fuzz"
CXX=clang++ cmake -S "$ROOT/fuzz" -B "$FUZZ_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$FUZZ_BUILD" -j "$(jobs)"

# The targets side by side (one a core, where there are two), each with
# its own log.
TARGETS=(numtext_fuzz series_fuzz)
pids=()
for target in "${TARGETS[@]}"; do
    corpus="$FUZZ_BUILD/$target-corpus"  # new inputs stay out of the repository
    rm -rf "$corpus"
    mkdir -p "$corpus"
    echo "Fuzzing $target for ${FUZZ_SECONDS:-30} s"
    "$FUZZ_BUILD/$target" "$corpus" "$ROOT/fuzz/corpus/${target%_fuzz}" \
        -max_total_time="${FUZZ_SECONDS:-30}" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$FUZZ_BUILD/$target-" -print_final_stats=1 >"$FUZZ_BUILD/$target.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!TARGETS[@]}"; do
    if wait "${pids[$i]}"; then
        tail -3 "$FUZZ_BUILD/${TARGETS[$i]}.log"
    else
        failed=1
        echo "== ${TARGETS[$i]} found a fault (build/fuzz/${TARGETS[$i]}.log ends)"
        tail -40 "$FUZZ_BUILD/${TARGETS[$i]}.log"
    fi
    rm -rf "$FUZZ_BUILD/${TARGETS[$i]}-corpus"
done
[ "$failed" -eq 0 ] || exit 1
echo "fuzzing found nothing"

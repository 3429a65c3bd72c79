#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, 30 by default) from the committed seed corpus; any crash,
# sanitizer report or hang fails.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

install_missing clang libclang-rt-14-dev cmake make
FUZZ_BUILD="$BUILDS/fuzz"
CXX=clang++ cmake -S "$ROOT/fuzz" -B "$FUZZ_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$FUZZ_BUILD" -j "$(jobs)"

for target in numtext_fuzz series_fuzz; do
    corpus="$(mktemp -d)"  # new inputs stay out of the repository
    echo "Fuzzing $target for ${FUZZ_SECONDS:-30} s"
    "$FUZZ_BUILD/$target" "$corpus" "$ROOT/fuzz/corpus/${target%_fuzz}" \
        -max_total_time="${FUZZ_SECONDS:-30}" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$FUZZ_BUILD/$target-" -print_final_stats=1 2>&1 | tail -3
    rm -rf "$corpus"
done
echo "fuzzing found nothing"

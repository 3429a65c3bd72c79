#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The metainfo a published project carries: its links, and its screenshots
# with the English window first and the Russian one beside each, as
# appstreamcli validates them pedantically. Configures the program alone
# into a folder of its own (no build). Skipped, exit 77, without appstreamcli.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
command -v appstreamcli >/dev/null 2>&1 || { echo "SKIPPED: appstreamcli is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=https://example.org/lab3
cmake -S "$ROOT" -B "$work" -DLAB3_BUILD_TESTS=OFF -DLAB3_BUILD_BENCH=OFF \
    -DLAB3_HOMEPAGE="$home" -DLAB3_PICTURES="$home/docs" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; exit 1; }
metainfo=$(ls "$work"/app/*.metainfo.xml)
appstreamcli validate --no-net --pedantic "$metainfo"
# Every English picture is in the README's folder, every Russian one in ru/.
images=$(sed -n 's/^ *<image\( xml:lang="\([a-z]*\)"\)\?>\(.*\)<\/image>$/\2 \3/p' "$metainfo")
first=$(head -1 <<<"$images")
[ "$first" = " $home/docs/task3.png" ] || { echo "the first picture is not the English table: $first" >&2; exit 1; }
while read -r lang url; do
    if [ "$url" = "" ]; then url=$lang; lang=en; fi
    file=${url#"$home/"}
    [ -f "$ROOT/$file" ] || { echo "no picture $file" >&2; exit 1; }
    case "$lang:$file" in
        en:docs/ru/*) echo "an English screenshot is Russian: $file" >&2; exit 1 ;;
        ru:docs/ru/*) ;;
        ru:*) echo "a Russian screenshot is not Russian: $file" >&2; exit 1 ;;
    esac
done <<<"$images"
[ "$(grep -c '<image xml:lang="ru">' "$metainfo")" = "$(grep -c '<image>' "$metainfo")" ] ||
    { echo "not every screenshot has its Russian window" >&2; exit 1; }
echo "ok: $(grep -c '<screenshot[ >]' "$metainfo") screenshots, English first"

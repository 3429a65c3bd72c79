#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The release's upstream tarball is the same bytes from any clone, and a
# commit after it is never named as the release: two such commits get two
# snapshot versions, each later than the one before and than the release.
# Needs the repository's history (skipped, exit 77, in a tarball's build).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
[ "$(git -C "$ROOT" rev-parse --show-toplevel 2>/dev/null)" = "$ROOT" ] ||
    { echo "SKIPPED: the sources are not a git repository of their own"; exit 77; }
source "$ROOT/scripts/release.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

release=$(release_commit "$ROOT" HEAD)
[ -n "$release" ] || { echo "SKIPPED: the history does not reach the release (a shallow clone)"; exit 77; }
version=$(upstream_version "$ROOT" "$release")
# Two clones, made at different times into different folders.
for clone in one two; do
    git clone --quiet --no-local "$ROOT" "$work/$clone"
    git -C "$work/$clone" checkout --quiet --detach "$release"
    make_orig "$work/$clone" "$release" "$version" "$work/$clone.orig.tar.gz"
    sleep 1
done
cmp "$work/one.orig.tar.gz" "$work/two.orig.tar.gz"
[ "$(upstream_version "$work/two" HEAD)" = "$version" ] || { echo "the release is not named $version" >&2; exit 1; }
case $version in *+git*) echo "the release is named as a snapshot: $version" >&2; exit 1 ;; esac

# Two commits after the release.
git -C "$work/two" -c user.name=test -c user.email=test@example.invalid commit --quiet --allow-empty -m first
first=$(upstream_version "$work/two" HEAD)
git -C "$work/two" -c user.name=test -c user.email=test@example.invalid commit --quiet --allow-empty -m second
second=$(upstream_version "$work/two" HEAD)
[ "$first" != "$second" ] || { echo "two commits, one version: $first" >&2; exit 1; }
for snapshot in "$first" "$second"; do
    case $snapshot in "$version"+git*) ;; *) echo "not a snapshot of $version: $snapshot" >&2; exit 1 ;; esac
done
dpkg --compare-versions "$version" lt "$first" && dpkg --compare-versions "$first" lt "$second" ||
    { echo "not in order: $version, $first, $second" >&2; exit 1; }
echo "release $version: the same tarball from two clones ($(sha256sum <"$work/one.orig.tar.gz" | cut -c1-16)…); after it $first, then $second"

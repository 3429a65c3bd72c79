# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced: the package's version and upstream tarball, read from the
# history alone, so that every clone gives the same. A release is the
# commit that puts a new version at the top of debian/changelog; that
# commit's upstream tarball is the version's, and a build of any later
# commit is a snapshot, 1.0+git<date>.<commits since>.<hash>, never named
# as the release.

PACKAGE_NAME=lab3-branches-series

# changelog_version REPO COMMIT: the version at the top of the commit's changelog.
changelog_version() {
    git -C "$1" show "$2:debian/changelog" | sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p'
}

# release_commit REPO COMMIT: the commit that made that version, or nothing
# where the history does not reach it (a shallow clone).
release_commit() {
    git -C "$1" log --format=%H -S"$PACKAGE_NAME ($(changelog_version "$1" "$2"))" "$2" -- debian/changelog | tail -1
}

# upstream_version REPO COMMIT: the release's version at the release, a
# snapshot's after it.
upstream_version() {
    local version release commit
    version=$(changelog_version "$1" "$2")
    release=$(release_commit "$1" "$2")
    commit=$(git -C "$1" rev-parse "$2")
    if [ "$commit" = "$release" ]; then
        echo "${version%-*}"
        return
    fi
    local day since=""
    day=$(TZ=UTC git -C "$1" show -s --format=%cd --date=format-local:%Y%m%d "$commit")
    [ -n "$release" ] && since="$(git -C "$1" rev-list --count "$release..$commit")."
    echo "${version%-*}+git$day.$since$(git -C "$1" rev-parse --short=12 "$commit")"
}

# make_orig REPO COMMIT UPSTREAM FILE: the upstream tarball, without the
# packaging: the same bytes for the same commit (git archive takes the
# commit's time, gzip -n no name or time of its own).
make_orig() {
    git -C "$1" archive --format=tar --prefix="$PACKAGE_NAME-$3/" "$2" -- . ':(exclude)debian' | gzip -9 -n >"$4"
}

# snapshot_entry REPO COMMIT UPSTREAM: the changelog entry a snapshot's
# build puts on top, dated as the commit, so that its builds are the same bytes.
snapshot_entry() {
    local maintainer
    maintainer=$(git -C "$1" show "$2:debian/control" | sed -n 's/^Maintainer: //p')
    printf '%s (%s-1) UNRELEASED; urgency=medium\n\n  * Snapshot of commit %s.\n\n -- %s  %s\n\n' \
        "$PACKAGE_NAME" "$3" "$(git -C "$1" rev-parse "$2")" "$maintainer" \
        "$(LC_ALL=C TZ=UTC git -C "$1" show -s --format=%cd --date=format-local:'%a, %d %b %Y %H:%M:%S +0000' "$2")"
}

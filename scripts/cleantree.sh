# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the clean-room scripts: minimal Debian trees made by mmdebstrap
# from this machine's apt mirror, for its own suite or another. The packages
# a tree downloads are kept under build/apt-cache/<suite> and put back into
# the next tree of that suite, where apt checks them against the suite's
# index as it checks any download.
# Needs root and apt sources: skip_unless_trees_can_be_made says so (exit 77).

skip() {
    echo "SKIPPED: $*"
    exit 77
}

HOST_SOURCES=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -s "$file" ] && grep -qE '^(deb|Types:)' "$file" && HOST_SOURCES+=("$file")
done
HOST_SUITE=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")

skip_unless_trees_can_be_made() {
    [ "$(id -u)" -eq 0 ] || skip "the clean room needs root to make its trees"
    [ ${#HOST_SOURCES[@]} -gt 0 ] || skip "this machine has no apt sources to make the trees from"
    install_missing mmdebstrap
}

# The sources of a tree of SUITE: this machine's own for its own suite,
# else the suite's main component from the same mirror.
tree_sources() {
    if [ "$1" = "$HOST_SUITE" ]; then
        printf '%s\n' "${HOST_SOURCES[@]}"
        return
    fi
    local mirror
    mirror=$(sed -n -e 's/^URIs: *\([^ ]*\).*/\1/p' -e 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) .*/\2/p' "${HOST_SOURCES[@]}" |
             grep -v security | head -1)
    echo "deb $mirror $1 main"
}

# make_tree SUITE TREE [MMDEBSTRAP OPTIONS...]
make_tree() {
    local suite=$1 tree=$2 cache="$BUILDS/apt-cache/$1" sources
    shift 2
    mkdir -p "$cache"
    mapfile -t sources < <(tree_sources "$suite")
    mmdebstrap --quiet --mode=root --skip=essential/unlink --aptopt='APT::Install-Recommends "false"' \
        --setup-hook='mkdir -p "$1"/var/cache/apt/archives/' \
        --setup-hook="sync-in $cache /var/cache/apt/archives/" \
        --customize-hook="sync-out /var/cache/apt/archives $cache" \
        "$@" "$suite" "$tree" "${sources[@]}"
}

# keep_downloads SUITE TREE: what the tree's apt fetched since, kept too.
keep_downloads() {
    find "$2/var/cache/apt/archives" -maxdepth 1 -name '*.deb' -exec cp -n -t "$BUILDS/apt-cache/$1" {} +
}

# in_tree COMMAND...: as root inside the tree $TREE, with a clean environment.
in_tree() {
    chroot "$TREE" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

# mount_tree TREE and unmount_tree TREE: /proc and /dev inside it. The
# tree's /dev is its own tmpfs with the few devices a build and its tests
# use, never the host's /dev bound in: a run killed before it unmounts
# leaves the mount behind, and removing build/ would then remove the
# host's device nodes through it.
mount_tree() {
    local tree=$1 name major minor
    mount -t proc proc "$tree/proc"
    mount -t tmpfs -o mode=755,nosuid tmpfs "$tree/dev"
    while read -r name major minor; do
        mknod -m 666 "$tree/dev/$name" c "$major" "$minor"
    done <<'NODES'
null 1 3
zero 1 5
full 1 7
random 1 8
urandom 1 9
tty 5 0
NODES
    mkdir "$tree/dev/pts" "$tree/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$tree/dev/pts"
    mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$tree/dev/shm"
    ln -s pts/ptmx "$tree/dev/ptmx"
    ln -s /proc/self/fd "$tree/dev/fd"
    ln -s /proc/self/fd/0 "$tree/dev/stdin"
    ln -s /proc/self/fd/1 "$tree/dev/stdout"
    ln -s /proc/self/fd/2 "$tree/dev/stderr"
}
unmount_tree() {
    local mounted
    for mounted in "$1/dev/shm" "$1/dev/pts" "$1/dev" "$1/proc"; do
        mountpoint -q "$mounted" && umount -l "$mounted"
    done
    return 0
}

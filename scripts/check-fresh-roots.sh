#!/usr/bin/env bash
# Checks the README's commands on fresh, minimal Debian 12 (bookworm) and 13
# (trixie) systems, and the Debian 12 packages on Debian 13:
#   1. for each release, a minimal root (debootstrap --variant=minbase, from
#      Debian's archive; made once and kept in ROOTS_DIR, then copied afresh for
#      every run) with a clean clone of this repository's current commit, in
#      which scripts/test.sh runs as the README says;
#   2. scripts/package.sh in the Debian 12 root;
#   3. a fresh Debian 13 root where those packages install with
#      apt-get install ./...deb, the program starts under Xvfb (class and icon
#      checked, Escape ends it with status 0) and the C client builds and runs
#      against the installed development package (tests/consumer/check_client.sh).
# Committed work only: uncommitted changes are not in the clone.
#
#   sudo scripts/check-fresh-roots.sh [ROOTS_DIR]   (default /var/tmp/torus-roots)
# Logs go to ROOTS_DIR/logs/. DEBIAN_MIRROR overrides the archive
# (default http://deb.debian.org/debian). About 20 minutes on two cores
# (Debian 12: 9.5, Debian 13: 10, the install on 13: 1), plus a few the first
# time for debootstrap.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
roots=${1:-/var/tmp/torus-roots}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
logs=$roots/logs

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ "$(id -u)" -eq 0 ] || fail "run as root (sudo): debootstrap, chroot and mount need it"
commit=$(git -C "$repo" rev-parse HEAD)
mkdir -p "$roots" "$logs"
roots=$(cd "$roots" && pwd)

missing=()
for tool in debootstrap git; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends debootstrap git
fi

# Mounts made, unmounted in reverse order on the way out, whatever happens.
mounts=()
unmount_all() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" 2>/dev/null || true
    done
    mounts=()
}
trap unmount_all EXIT
mount_into() { # mount_into TARGET MOUNT-ARGS...
    local target=$1
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounts+=("$target")
}

# A fresh copy of the release's minimal root, made by debootstrap the first time,
# with what a chroot needs mounted and the clean clone in /src/torus; sets root.
fresh_root() { # fresh_root RELEASE NAME
    local release=$1 name=$2
    local base=$roots/$release.base run=$roots/$name
    if [ ! -e "$base/.complete" ]; then
        rm -rf "$base"
        echo "debootstrap $release (once, kept in $base)" >&2
        debootstrap --variant=minbase "$release" "$base" "$mirror" >"$logs/$release-debootstrap.log" 2>&1 ||
            { tail -n 20 "$logs/$release-debootstrap.log" >&2; fail "debootstrap $release"; }
        touch "$base/.complete"
    fi
    rm -rf "$run"
    cp -a "$base" "$run"
    rm -f "$run/.complete"
    cp /etc/resolv.conf "$run/etc/resolv.conf"
    mount_into "$run/proc" -t proc proc
    mount_into "$run/sys" -t sysfs sysfs
    mount_into "$run/dev" --bind /dev
    mount_into "$run/dev/pts" --bind /dev/pts
    mount_into "$run/dev/shm" -t tmpfs tmpfs
    mount_into "$run/tmp" -t tmpfs -o mode=1777 tmpfs
    # X servers share one namespace of abstract sockets with the whole machine,
    # but each chroot sees only its own /tmp, where they look for the lock files
    # of the displays in use. Locks held for init mark displays :0 to :199 in
    # use, so the root's servers take numbers no other server here goes up to.
    mkdir -m 1777 "$run/tmp/.X11-unix"
    for display in $(seq 0 199); do
        printf '%10d\n' 1 >"$run/tmp/.X$display-lock"
    done
    git clone -q "$repo" "$run/src/torus"
    git -C "$run/src/torus" checkout -q --detach "$commit"
    root=$run
}

# Runs a shell command in the root with a clean environment.
in_root() { # in_root ROOT COMMAND
    chroot "$1" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
        ${CI:+CI=$CI} bash -c "$2"
}

step() { # step NAME ROOT COMMAND: logged, timed, tail shown on failure
    local name=$1 start=$SECONDS
    shift
    echo "== $name"
    if ! in_root "$@" >"$logs/$name.log" 2>&1; then
        tail -n 40 "$logs/$name.log"
        fail "$name (log: $logs/$name.log)"
    fi
    echo "   ok in $((SECONDS - start)) s"
    timings+=("$name: $((SECONDS - start)) s")
}
timings=()

# 1. The README's test command on each release.
for release in bookworm trixie; do
    fresh_root "$release" "$release.run"
    step "$release-test" "$root" "cd /src/torus && scripts/test.sh"
    if [ "$release" = bookworm ]; then
        # 2. The packages, built on Debian 12.
        step bookworm-package "$root" "cd /src/torus && scripts/package.sh --no-setup"
        debs=$roots/debs
        rm -rf "$debs"
        mkdir -p "$debs"
        cp "$root/src/torus/build/packages/"*.deb "$debs/"
        ls -l "$debs"
    fi
    unmount_all
done

# 3. Debian 12's packages on a fresh Debian 13, with only what it takes to run the
# program and build a C client, and to drive them.
fresh_root trixie trixie.install
mkdir -p "$root/debs"
cp "$debs"/*.deb "$root/debs/"
step trixie-install "$root" "apt-get update -qq && apt-get install -y -qq --no-install-recommends \
    ./debs/*.deb gcc pkg-config libgl1-mesa-dri xvfb xauth xdotool x11-utils x11-apps imagemagick procps \
    python3-pyglfw python3-sdl2"
step trixie-run "$root" '
set -euo pipefail
dpkg -s torus libglut-viewer1 libglut-viewer-dev python3-glut-viewer | grep -E "^(Package|Version|Status):"
for file in /usr/bin/torus /usr/share/man/man1/torus.1.gz /usr/share/applications/torus.desktop \
    /usr/share/icons/hicolor/48x48/apps/torus.png; do
    [ -e "$file" ] || { echo "missing $file"; exit 1; }
done
cat >/tmp/run-torus.sh <<"EOF"
set -euo pipefail
torus &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Un tore en rotation$" | head -n 1)
class=$(xprop -id "$window" WM_CLASS)
echo "$class"
[ "$class" = "WM_CLASS(STRING) = \"torus\", \"$(sed -n "s/^StartupWMClass=//p" /usr/share/applications/torus.desktop)\"" ]
xprop -id "$window" _NET_WM_ICON | grep -o "Icon ([0-9]* x [0-9]*)"
xdotool mousemove --window "$window" 200 100 key Escape
wait "$pid"
echo "torus ended with status $?"
bash /src/torus/tests/consumer/check_client.sh system /tmp/client /usr /src/torus/viewer
bash /src/torus/tests/consumer/check_client.sh python-system /tmp/python-client /usr /src/torus/viewer
EOF
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" bash /tmp/run-torus.sh
'
unmount_all
echo
echo "All passed. Times:"
printf '  %s\n' "${timings[@]}"

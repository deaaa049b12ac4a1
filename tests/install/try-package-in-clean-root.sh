#!/bin/sh
# Installs the Debian package with apt-get into a freshly made Debian 12 root,
# as on a new machine, and starts the program there. Not part of the test
# suite: it needs root, debootstrap and a Debian mirror, and takes minutes.
#   try-package-in-clean-root.sh <quorvel_*.deb> <TestInstalledTree> [<root folder>]
# <TestInstalledTree> is the tree checker from a Release build
# (build/tests/install/TestInstalledTree). A root folder that is given is
# kept afterwards; otherwise a temporary one is made and removed.
# QUORVEL_MIRROR chooses the mirror (default http://deb.debian.org/debian).
set -eu
[ $# -ge 2 ] || { echo "usage: $0 <quorvel_*.deb> <TestInstalledTree> [<root folder>]" >&2; exit 2; }
deb=$(realpath "$1")
checker=$(realpath "$2")
source=$(cd "$(dirname "$0")/../.." && pwd)
keep=${3:+yes}
root=${3:-$(mktemp -d /var/tmp/quorvel-root.XXXXXX)}
mirror=${QUORVEL_MIRROR:-http://deb.debian.org/debian}

step() { echo "== $*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
apt_install() { # apt_install <apt-get install arguments...>; the full output goes to a log
  in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "$@" >>"$root.apt.log" 2>&1 ||
    { tail -n 20 "$root.apt.log"; fail "apt-get install $*, see $root.apt.log"; }
}
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  [ -n "$keep" ] || rm -rf "$root" "$root.debootstrap.log" "$root.apt.log"
}
trap cleanup EXIT

if [ ! -x "$root/usr/bin/apt-get" ]; then
  step "Making a minimal Debian 12 root in $root"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
    { tail -n 20 "$root.debootstrap.log"; fail "debootstrap, see $root.debootstrap.log"; }
fi
# The program finds its help text through /proc/self/exe.
mount -t proc proc "$root/proc"

step "apt-get install ./${deb##*/}"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
apt_install "/tmp/${deb##*/}"
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\n' quorvel

step "What the menu needs"
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/io.github.quorvel.Quorvel.desktop")
program=$(in_root sh -c "command -v ${exec_line%% *}") || fail "Exec=$exec_line is not on the PATH"
echo "Exec=$exec_line runs $program"
[ -f "$root/usr/share/icons/hicolor/48x48/apps/io.github.quorvel.Quorvel.png" ] || fail "no icon"

step "The installed program starts (offscreen, from /) and keeps running"
status=0
in_root sh -c "cd / && QT_QPA_PLATFORM=offscreen timeout 3 $exec_line" || status=$?
[ "$status" -eq 124 ] || fail "Quorvel ended with status $status instead of running until stopped"

step "Start-up beside the installed program, from an empty folder"
# The checker needs only the toolkit's test library besides what the package
# brought in.
apt_install --no-install-recommends libqt6test6
cp "$checker" "$root/usr/bin/"
cp "$source/Readme.txt" "$root/tmp/expected-Readme.txt"
mkdir -p "$root/tmp/empty"
in_root sh -c "cd /tmp/empty && QT_QPA_PLATFORM=offscreen QUORVEL_EXPECTED_HELP=/tmp/expected-Readme.txt \
  /usr/bin/${checker##*/} installedHelpFile" || fail "start-up in the clean root"
rm "$root/usr/bin/${checker##*/}"

step "The installed program on an X server, as the desktop starts it"
apt_install --no-install-recommends xvfb xauth
status=0
in_root sh -c "cd / && QT_QPA_PLATFORM=xcb xvfb-run -a timeout 3 $exec_line" || status=$?
[ "$status" -eq 124 ] || fail "Quorvel on xcb ended with status $status instead of running until stopped"
step "The package installs and starts in a clean Debian 12 root"

#!/bin/sh
# Installs the build into a temporary DESTDIR under the prefix /usr and checks
# the installed tree: exactly the expected files, the help text unchanged,
# the desktop entry and the AppStream file valid, the icons drawn, and the
# start-up from an empty folder finding the installed help text (and showing
# the error box once that is gone). Then installs once more under another
# prefix, without DESTDIR, and checks that start-up finds that prefix's copy.
#   check-installed-tree.sh <cmake> <build folder> <source folder> <tree checker>
set -eu
cmake=$1 build=$2 source=$3 checker=$4
id=io.github.quorvel.Quorvel

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is missing (./dev.sh installs desktop-file-utils and appstream)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

DESTDIR=$root "$cmake" --install "$build" --prefix /usr >/dev/null

expected=$(
  cat <<EOF
./usr/bin/Quorvel
./usr/share/applications/$id.desktop
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/man/man1/quorvel.1
./usr/share/metainfo/$id.metainfo.xml
./usr/share/quorvel/Readme.txt
EOF
  for size in 16 32 48 64 128 256; do
    echo "./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  done
)
found=$(cd "$root" && find . ! -type d | LC_ALL=C sort)
expected=$(echo "$expected" | LC_ALL=C sort)
[ "$found" = "$expected" ] || fail "installed files differ from the expected ones:
$(echo "$expected" >"$work/expected"; echo "$found" >"$work/found"; diff "$work/expected" "$work/found" || true)"

[ -x "$root/usr/bin/Quorvel" ] || fail "the program is not executable"
cmp -s "$source/Readme.txt" "$root/usr/share/quorvel/Readme.txt" || fail "the installed help text differs from Readme.txt"
head -n 1 "$root/usr/share/man/man1/quorvel.1" | grep -q '^\.TH QUORVEL 1 ' || fail "quorvel.1 has no .TH line"
if command -v groff >/dev/null; then
  warnings=$(groff -man -ww -z "$root/usr/share/man/man1/quorvel.1" 2>&1)
  [ -z "$warnings" ] || fail "quorvel.1: $warnings"
fi

desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
# Only pedantic remarks may remain: appstreamcli passes a file that lacks,
# for example, the content rating, and reports that only as information.
# validate-tree also checks that the launchable's desktop entry is installed.
appstream() { # appstream <validate arguments...>
  appstreamcli "$@" --no-net --no-color >"$work/appstream.log" 2>&1 &&
    ! grep -Eq '^ *[EWI]: ' "$work/appstream.log" ||
    { cat "$work/appstream.log"; fail "appstreamcli $1"; }
}
appstream validate "$root/usr/share/metainfo/$id.metainfo.xml"
appstream validate-tree "$root"

# The checker runs beside the installed program, from an empty folder.
cp "$checker" "$root/usr/bin/"
run_checker() { # run_checker <prefix> <case>
  mkdir "$work/empty"
  (cd "$work/empty" && QUORVEL_EXPECTED_HELP=$source/Readme.txt "$1/bin/${checker##*/}" "$2" -silent) ||
    fail "$2 in $1"
  rmdir "$work/empty" || fail "$2 left files in the current folder"
}
run_checker "$root/usr" icons
run_checker "$root/usr" installedHelpFile
rm "$root/usr/share/quorvel/Readme.txt"
run_checker "$root/usr" noHelpFile

elsewhere=$work/elsewhere/quorvel
"$cmake" --install "$build" --prefix "$elsewhere" >/dev/null
cp "$checker" "$elsewhere/bin/"
run_checker "$elsewhere" installedHelpFile
echo "installed tree checked"

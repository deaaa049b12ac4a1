#!/bin/sh
# Installs the build into a temporary DESTDIR under the prefix /usr and checks
# the installed tree: exactly the expected files, the help text and the
# example lessons unchanged, the desktop entry (which opens lesson files)
# and the AppStream file valid, the lesson files' type as the MIME database
# reads it, the lower-case command, the compressed manual page and
# changelog, the licence, the icons drawn, and the start-up from an empty
# folder finding the installed help text and examples (and showing the
# error box once the help text is gone). Then installs once more under another
# prefix, without DESTDIR, and checks that start-up finds that prefix's copy.
#   check-installed-tree.sh <cmake> <build folder> <source folder> <tree checker>
set -eu
cmake=$1 build=$2 source=$3 checker=$4
id=io.github.quorvel.Quorvel

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is missing (./dev.sh installs desktop-file-utils and appstream)"
done
# Qt's core library depends on shared-mime-info, which brings update-mime-database.
command -v update-mime-database >/dev/null || fail "update-mime-database is missing (install shared-mime-info)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

DESTDIR=$root "$cmake" --install "$build" --prefix /usr >/dev/null
# The plot plugin's folder as the build was configured, lib/<architecture>/quorvel on Debian.
plotdir=$(sed -n 's/^QUORVEL_PLOT_DIR:INTERNAL=//p' "$build/CMakeCache.txt")
[ -n "$plotdir" ] || fail "no QUORVEL_PLOT_DIR in $build/CMakeCache.txt"

expected=$(
  cat <<EOF
./usr/bin/Quorvel
./usr/bin/quorvel
./usr/$plotdir/quorvel-cost-plot.so
./usr/share/applications/$id.desktop
./usr/share/doc/quorvel/changelog.gz
./usr/share/doc/quorvel/copyright
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/lintian/overrides/quorvel
./usr/share/man/man1/Quorvel.1.gz
./usr/share/man/man1/quorvel.1.gz
./usr/share/metainfo/$id.metainfo.xml
./usr/share/mime/packages/$id.xml
./usr/share/quorvel/Readme.txt
EOF
  for size in 16 32 48 64 128 256; do
    echo "./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  done
  for lesson in "$source"/data/lessons/*.quorvel; do
    echo "./usr/share/quorvel/lessons/${lesson##*/}"
  done
)
found=$(cd "$root" && find . ! -type d | LC_ALL=C sort)
expected=$(echo "$expected" | LC_ALL=C sort)
[ "$found" = "$expected" ] || fail "installed files differ from the expected ones:
$(echo "$expected" >"$work/expected"; echo "$found" >"$work/found"; diff "$work/expected" "$work/found" || true)"

[ -x "$root/usr/bin/Quorvel" ] || fail "the program is not executable"
cmp -s "$source/Readme.txt" "$root/usr/share/quorvel/Readme.txt" || fail "the installed help text differs from Readme.txt"
lessons=0
for lesson in "$source"/data/lessons/*.quorvel; do
  cmp -s "$lesson" "$root/usr/share/quorvel/lessons/${lesson##*/}" || fail "the installed ${lesson##*/} differs"
  lessons=$((lessons + 1))
done
[ "$lessons" -ge 3 ] || fail "only $lessons example lessons in data/lessons"

# The lesson files' type: well-formed, and read by the MIME database as a
# kind of plain text named *.quorvel (update-mime-database ends with status
# 0 even on a file it cannot read, so its output is what tells).
mime=$root/usr/share/mime/packages/$id.xml
if command -v xmllint >/dev/null; then
  xmllint --noout "$mime" || fail "$id.xml is not well-formed XML"
fi
mkdir -p "$work/mime/packages"
cp "$mime" "$work/mime/packages/"
update-mime-database "$work/mime" >"$work/mime.log" 2>&1 || { cat "$work/mime.log"; fail "update-mime-database"; }
! grep -qi 'fail\|error' "$work/mime.log" || { cat "$work/mime.log"; fail "update-mime-database could not read $id.xml"; }
grep -qx '50:text/x-quorvel-lesson:\*\.quorvel' "$work/mime/globs2" || fail "*.quorvel is not text/x-quorvel-lesson"
grep -qx 'text/x-quorvel-lesson text/plain' "$work/mime/subclasses" || fail "text/x-quorvel-lesson is no kind of text/plain"
grep -q '<comment>Quorvel lesson</comment>' "$work/mime/text/x-quorvel-lesson.xml" ||
  fail "text/x-quorvel-lesson has no comment"

# Compressed as Debian wants it (gzip -9n): whole, and without the name and
# time of the file, which would make every build's package differ.
gzip_n() { # gzip_n <file>
  gzip -t "$1" 2>/dev/null || fail "${1#"$root"} is not a whole gzip file"
  # Bytes 4 to 8 of the header: the flags (bit 3 says a name follows) and the time.
  set -- "$1" $(od -An -tu1 -j3 -N5 "$1")
  [ $(($2 & 8)) -eq 0 ] && [ "$3$4$5$6" = 0000 ] || fail "${1#"$root"} keeps a file name or time (not gzip -n)"
}
man=$root/usr/share/man/man1
gzip_n "$man/quorvel.1.gz"
gzip -dc "$man/quorvel.1.gz" >"$work/quorvel.1"
head -n 1 "$work/quorvel.1" | grep -q '^\.TH QUORVEL 1 ' || fail "quorvel.1 has no .TH line"
if command -v groff >/dev/null; then
  warnings=$(groff -man -ww -z "$work/quorvel.1" 2>&1)
  [ -z "$warnings" ] || fail "quorvel.1: $warnings"
fi
grep -qx '\.B quorvel' "$work/quorvel.1" || fail "quorvel.1 does not show the command quorvel"
[ "$(readlink "$man/Quorvel.1.gz")" = quorvel.1.gz ] || fail "Quorvel.1.gz is not a link to quorvel.1.gz"

# The lower-case command, which the menu starts, is the program under another name.
[ "$(readlink "$root/usr/bin/quorvel")" = Quorvel ] || fail "bin/quorvel is not a link to Quorvel"
desktop=$root/usr/share/applications/$id.desktop
command=$(sed -n 's/^Exec=//p' "$desktop")
[ "${command%% *}" = quorvel ] || fail "the desktop entry runs $command, not quorvel"
# A lesson file opened from a file manager is passed on as FILE.
[ "$command" = "quorvel %f" ] || fail "the desktop entry runs \"$command\", not \"quorvel %f\""
grep -qx 'MimeType=text/x-quorvel-lesson;' "$desktop" || fail "the desktop entry does not open text/x-quorvel-lesson"
upper=$("$root/usr/bin/Quorvel" --version) || fail "Quorvel --version"
lower=$("$root/usr/bin/quorvel" --version) || fail "quorvel --version"
[ -n "$upper" ] && [ "$lower" = "$upper" ] || fail "quorvel --version printed \"$lower\", Quorvel \"$upper\""

doc=$root/usr/share/doc/quorvel
gzip_n "$doc/changelog.gz"
gzip -dc "$doc/changelog.gz" | head -n 1 | grep -Eq '^quorvel \([^)]+\) [a-z-]+; urgency=[a-z]+$' ||
  fail "changelog.gz does not start with a Debian changelog entry of quorvel"
gzip -dc "$doc/changelog.gz" | grep -Eq '^ -- [^<>]+ <[^<>@ ]+@[^<>@ ]+>  [A-Z][a-z]{2}, [0-9]{2} [A-Z][a-z]{2} [0-9]{4} [0-9:]{8} [+-][0-9]{4}$' ||
  fail "changelog.gz has no trailer line with a name, an e-mail address and a date"
# A machine-readable copyright file, under the licence the metainfo states.
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not in the machine-readable format"
grep -qx 'License: GPL-3+' "$doc/copyright" || fail "copyright does not give GPL-3+"
grep -qF '<project_license>GPL-3.0-or-later</project_license>' "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not give GPL-3.0-or-later"
if [ -f /usr/share/common-licenses/GPL-3 ]; then
  cmp -s "$source/COPYING" /usr/share/common-licenses/GPL-3 || fail "COPYING is not the text of the GPL version 3"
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
run_checker "$root/usr" exampleLessons
run_checker "$root/usr" costPlot
rm "$root/usr/share/quorvel/Readme.txt"
run_checker "$root/usr" noHelpFile

elsewhere=$work/elsewhere/quorvel
"$cmake" --install "$build" --prefix "$elsewhere" >/dev/null
cp "$checker" "$elsewhere/bin/"
run_checker "$elsewhere" installedHelpFile
run_checker "$elsewhere" costPlot
echo "installed tree checked"

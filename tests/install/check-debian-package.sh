#!/bin/sh
# Makes the Debian package from the build with CPack and checks its name, its
# dependencies (those dpkg-shlibdeps found and the fonts), its maintainer and
# homepage, its contents, the hardening of the program, and, where lintian is
# installed, that lintian finds no error and no warning in it.
#   check-debian-package.sh <cpack> <build folder> <version>
set -eu
cpack=$1 build=$2 version=$3
id=io.github.quorvel.Quorvel

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps is missing (./dev.sh installs dpkg-dev)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb=$work/quorvel_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no ${deb##*/}; made: $(ls "$work")"

dpkg-deb --info "$deb" >"$work/info"
cat "$work/info"
depends=$(sed -n 's/^ Depends: //p' "$work/info")
for package in libqt6widgets6 libqt6gui6 libqt6core6 libqt6charts6 libqt6svg6 libc6 libstdc++6 fonts-liberation2; do
  echo ", $depends," | grep -q ", $package[ ,]" || fail "Depends lacks $package: $depends"
done
grep -q '^ Package: quorvel$' "$work/info" || fail "the package is not named quorvel"
grep -q "^ Version: $version\$" "$work/info" || fail "the package's version is not $version"
grep -Eq '^ Maintainer: [^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ ]+>$' "$work/info" ||
  fail "the Maintainer field lacks a name or an e-mail address"

# The plot plugin's folder as the build was configured.
plotdir=$(sed -n 's/^QUORVEL_PLOT_DIR:INTERNAL=//p' "$build/CMakeCache.txt")
[ -n "$plotdir" ] || fail "no QUORVEL_PLOT_DIR in $build/CMakeCache.txt"
dpkg-deb --contents "$deb" | awk '{ print $6 }' >"$work/contents"
for file in ./usr/bin/Quorvel ./usr/share/quorvel/Readme.txt ./usr/share/applications/$id.desktop \
    ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/$id.svg \
    ./usr/share/icons/hicolor/48x48/apps/$id.png ./usr/share/man/man1/quorvel.1.gz \
    ./usr/bin/quorvel ./usr/share/man/man1/Quorvel.1.gz ./usr/share/doc/quorvel/copyright \
    ./usr/share/doc/quorvel/changelog.gz ./usr/share/lintian/overrides/quorvel \
    ./usr/share/mime/packages/$id.xml ./usr/share/quorvel/lessons/worked-union.quorvel \
    "./usr/$plotdir/quorvel-cost-plot.so"; do
  grep -qxF "$file" "$work/contents" || fail "the package lacks $file"
done

dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr
[ "$(readlink "$usr/bin/quorvel")" = Quorvel ] || fail "/usr/bin/quorvel is not a link to Quorvel"
[ "$(readlink "$usr/share/man/man1/Quorvel.1.gz")" = quorvel.1.gz ] || fail "Quorvel.1.gz is not a link to quorvel.1.gz"
gzip -dc "$usr/share/man/man1/quorvel.1.gz" | head -n 1 | grep -q '^\.TH QUORVEL 1 ' || fail "quorvel.1.gz is no manual page"
# A file manager opens lesson files with the program it installs.
grep -qx 'MimeType=text/x-quorvel-lesson;' "$usr/share/applications/$id.desktop" ||
  fail "the packaged desktop entry does not open lesson files"
# The changelog, the metainfo's newest release and the package tell one version.
gzip -dc "$usr/share/doc/quorvel/changelog.gz" | head -n 1 | grep -q "^quorvel ($version) " ||
  fail "the changelog's first entry is not version $version"
release=$(grep -o -m 1 '<release version="[^"]*"' "$usr/share/metainfo/$id.metainfo.xml")
[ "$release" = "<release version=\"$version\"" ] || fail "the metainfo's newest release is not $version: $release"
homepage=$(grep -o '<url type="homepage">[^<]*' "$usr/share/metainfo/$id.metainfo.xml" | sed 's/.*>//')
grep -qxF " Homepage: $homepage" "$work/info" || fail "the Homepage field differs from the metainfo's homepage $homepage"

# The program finds the system's libraries without a RUNPATH, and is built
# with the distribution's hardening: position independent, its relocations
# read-only after start-up (relro, with now so that this covers all of them)
# and with stack protection.
readelf -dW "$usr/bin/Quorvel" >"$work/dynamic"
! grep -Eq '\((RPATH|RUNPATH)\)' "$work/dynamic" || fail "the program has a RUNPATH: $(grep PATH "$work/dynamic")"
grep -Eq '\(FLAGS_1\) .* PIE' "$work/dynamic" || fail "the program is not position independent"
grep -Eq '\(FLAGS\) .*BIND_NOW|\(FLAGS_1\) .* NOW' "$work/dynamic" || fail "the program is not linked with -z now"
readelf -lW "$usr/bin/Quorvel" | grep -q GNU_RELRO || fail "the program is not linked with -z relro"
readelf --dyn-syms -W "$usr/bin/Quorvel" | grep -q __stack_chk_fail || fail "the program has no stack protection"
# Only the cost view's plugin links the charting library, so that the
# program starts without loading it; the plugin links what it draws with.
! grep -Eq 'NEEDED.*\[libQt6(Charts|Svg)\.' "$work/dynamic" ||
  fail "the program links the plot's libraries: $(grep -E 'NEEDED.*libQt6(Charts|Svg)' "$work/dynamic")"
readelf -dW "$usr/$plotdir/quorvel-cost-plot.so" >"$work/plugin"
for library in libQt6Charts libQt6Svg; do
  grep -Eq "NEEDED.*\[$library\." "$work/plugin" || fail "the plot plugin does not link $library"
done
! grep -Eq '\((RPATH|RUNPATH)\)' "$work/plugin" || fail "the plot plugin has a RUNPATH: $(grep PATH "$work/plugin")"

# Any error or warning fails. The information tags are fixed or overridden
# in the package's lintian overrides, and an override that no longer
# matches fails too, so that the overrides keep up with the package.
if command -v lintian >/dev/null; then
  status=0
  lintian --fail-on error,warning --display-info --pedantic "$deb" >"$work/lintian" 2>&1 || status=$?
  cat "$work/lintian"
  ! grep -Eq '^[EW]: ' "$work/lintian" || fail "lintian:
$(grep -E '^[EW]: ' "$work/lintian")"
  ! grep -Eq '^[IP]: ' "$work/lintian" || fail "lintian's information tags, neither fixed nor overridden:
$(grep -E '^[IP]: ' "$work/lintian")"
  ! grep -Eq ' (unused|mismatched)-override ' "$work/lintian" || fail "the lintian overrides no longer match the package"
  [ "$status" -eq 0 ] || fail "lintian ended with status $status"
else
  echo "lintian is not installed: the package was not checked with it"
fi
echo "${deb##*/}: $(wc -c <"$deb") bytes, installed $(sed -n 's/^ Installed-Size: //p' "$work/info") KiB"

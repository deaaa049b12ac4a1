#!/bin/sh
# Makes the Debian package from the build with CPack and checks its name, its
# dependencies (those dpkg-shlibdeps found and the fonts) and its contents.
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
for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 fonts-liberation2; do
  echo ", $depends," | grep -q ", $package[ ,]" || fail "Depends lacks $package: $depends"
done
grep -q '^ Package: quorvel$' "$work/info" || fail "the package is not named quorvel"
grep -q "^ Version: $version\$" "$work/info" || fail "the package's version is not $version"

dpkg-deb --contents "$deb" | awk '{ print $6 }' >"$work/contents"
for file in ./usr/bin/Quorvel ./usr/share/quorvel/Readme.txt ./usr/share/applications/$id.desktop \
    ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/$id.svg \
    ./usr/share/icons/hicolor/48x48/apps/$id.png ./usr/share/man/man1/quorvel.1; do
  grep -qxF "$file" "$work/contents" || fail "the package lacks $file"
done
echo "${deb##*/}: $(wc -c <"$deb") bytes"

#!/usr/bin/env bash
# Builds the Debian package of a build tree with CPack and checks what dpkg-deb says of it: its
# name and section, the runtime libraries it depends on, and the files it installs.
#
#   check-package.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; echo "FAIL: cpack did not build the package"; exit 1; }
packages=("$out"/quorvex_*_*.deb)
[ ${#packages[@]} = 1 ] && [ -f "${packages[0]}" ] || { echo "FAIL: no single quorvex_*.deb in $out"; exit 1; }
deb=${packages[0]}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

info=$(dpkg-deb --info "$deb")
echo "$info"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = quorvex ] || fail "the package is not called quorvex"
[ "$(field Section)" = games ] || fail "the package is not in the games section"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong architecture"
# The runtime libraries of SDL2, SDL2_image, libpng, SDL2_ttf, OpenAL and libvorbis, the GL
# library SDL opens, and the launcher's font.
depends=" $(field Depends | tr -d ' ' | tr ',' ' ') "
for package in libsdl2-2.0-0 libsdl2-image-2.0-0 libpng16-16 libsdl2-ttf-2.0-0 libopenal1 libvorbisfile3 libgl1 \
  fonts-dejavu-core; do
  [[ "$depends" =~ [[:space:]]$package[[:space:]\(] ]] || fail "no dependency on $package"
done
[[ "$depends" != *-dev[[:space:]\(]* ]] || fail "a dependency on a development package"

contents=$(dpkg-deb --contents "$deb")
has() { grep -qE "$1" <<<"$contents" || fail "the package has no $2"; }
has ' \./usr/games/quorvex -> \.\./lib/quorvex/quorvex$' "link /usr/games/quorvex"
has ' \./usr/lib/quorvex/quorvex$' "game program in /usr/lib/quorvex"
has ' \./usr/lib/quorvex/installed$' "installed marker"
has ' \./usr/lib/quorvex/data/sprites/sprites\.ini$' "data folder"
has ' \./usr/share/applications/quorvex\.desktop$' "desktop entry"
has ' \./usr/share/icons/hicolor/48x48/apps/quorvex\.png$' "48 x 48 icon"
has ' \./usr/share/metainfo/.*\.metainfo\.xml$' "AppStream file"
has ' \./usr/share/man/man6/quorvex\.6\.gz$' "manual page"
! grep -qE '\.stt$|preferences\.raw$' <<<"$contents" || fail "settings files in the package"
! grep -qvE '^[-dl][rwx-]{9} root/root ' <<<"$contents" || fail "files not owned by root"

[ "$failures" = 0 ] || exit 1
echo "package $(basename "$deb") is complete"

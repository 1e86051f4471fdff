#!/usr/bin/env bash
# Checks an installed tree as `cmake --install --prefix PREFIX` leaves it: the programs beside
# their data, the links people start them by, the desktop files and the manual page; then runs
# the tools through their links, which must find the installed data beside their real files.
#
#   check-tree.sh PREFIX "PROGRAM..." "ICON SIZE..." APPSTREAM_ID
set -euo pipefail
prefix=$1 programs=$2 sizes=$3 appstream_id=$4
folder="$prefix/lib/quorvex"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
need_file() { [ -f "$1" ] || fail "missing $1"; }

for program in $programs; do
  [ -x "$folder/$program" ] && [ ! -L "$folder/$program" ] || fail "$folder/$program is not a program"
  link="$prefix/games/$program"
  [ -L "$link" ] || fail "$link is not a link"
  [[ "$(readlink "$link")" != /* ]] || fail "$link points to an absolute path"
  [ "$(readlink -f "$link")" = "$(readlink -f "$folder/$program")" ] || fail "$link does not lead to $folder/$program"
done
need_file "$folder/installed"
need_file "$folder/data/sprites/sprites.ini"
need_file "$folder/data/gfx/mouse.tga"
need_file "$folder/data/help/index.html"
need_file "$folder/data/levels/eagle/levels.ini"
need_file "$folder/data/kamikaze/kami0.spl"
need_file "$folder/resources/launcher.bmp"
need_file "$folder/resources/quorvex-64.png"
left=$(find "$folder" -name '*.stt' -o -name '*.stt.*' -o -name 'preferences.raw' -o -name '.quorvex-write-*')
[ -z "$left" ] || fail "settings files were installed: $left"

for size in $sizes; do
  icon="$prefix/share/icons/hicolor/${size}x$size/apps/quorvex.png"
  [[ "$(file -b "$icon" 2>/dev/null)" == "PNG image data, $size x $size,"* ]] || fail "$icon is no $size x $size PNG"
done
desktop="$prefix/share/applications/quorvex.desktop"
need_file "$desktop"
grep -qx 'Categories=Game;ArcadeGame;' "$desktop" || fail "the desktop entry is not in Game;ArcadeGame;"
grep -qx 'Icon=quorvex' "$desktop" || fail "the desktop entry does not name the icon"
need_file "$prefix/share/metainfo/$appstream_id.metainfo.xml"

manual="$prefix/share/man/man6/quorvex.6.gz"
need_file "$manual"
page=$(zcat "$manual")
for section in NAME SYNOPSIS DESCRIPTION CONTROLS FILES TOOLS; do
  grep -qx "\.SH $section" <<<"$page" || fail "the manual page has no $section section"
done
grep -qF "$folder/" <<<"$page" || fail "the manual page does not name the install folder"
for program in $programs; do
  [ "$program" = quorvex ] && continue
  [ "$(readlink -f "$prefix/share/man/man6/$program.6.gz")" = "$(readlink -f "$manual")" ] ||
    fail "man $program does not lead to the manual page"
  grep -qF "${program//-/\\-}" <<<"$(sed -n '/^\.SH NAME/,/^\.SH S/p' <<<"$page")" || fail "$program is not named in NAME"
done

# The tools through their links: the simulation plays a little of the installed route, and the
# level tool checks an installed level against the installed alien pictures.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
if [[ " $programs " == *" quorvex-sim "* ]]; then
  summary=$("$prefix/games/quorvex-sim" --autopilot --frames 200 --json) || fail "quorvex-sim failed"
  [[ "$summary" == *'"frames":200'* ]] || fail "quorvex-sim did not play 200 frames: $summary"
fi
if [[ " $programs " == *" quorvex-level "* ]]; then
  level=$(ls "$folder"/data/levels/eagle/*.lev | head -n1)
  "$prefix/games/quorvex-level" validate "$level" || fail "quorvex-level does not pass an installed level"
  # Read to the end: a reader that stops at the first line would break the tool's pipe.
  text=$("$prefix/games/quorvex-level" decompile "$level" -) || fail "quorvex-level could not decompile an installed level"
  [[ "$text" == *"[[wave]]"* ]] || fail "quorvex-level decompiled no waves"
fi
[ -z "$(ls -A "$work")" ] || fail "the tools wrote into the working folder: $(ls -A "$work")"

[ "$failures" = 0 ] || exit 1
echo "installed tree in $prefix is complete"

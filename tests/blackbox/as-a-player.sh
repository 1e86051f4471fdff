#!/usr/bin/env bash
# Runs a black-box test as it runs on a player's machine, where the build's data folder holds the
# player's own launcher settings, and checks that the test left them as they were. The player's
# build is a stand-in: a folder whose data and resources link the real build's, with settings
# files of its own, so the real player's files are never touched.
#
#   as-a-player.sh FULLSCREEN_BYTE GAMEPAD_BYTE BUILD_DIR COMMAND...
#
# The bytes are two hex digits ("00", "01"); every argument "@BUILD@" of the command is replaced
# by the stand-in build folder.
set -euo pipefail
fullscreen=$1 gamepad=$2 build=$3
shift 3

player=$(mktemp -d)
trap 'rm -rf "$player"' EXIT
mkdir "$player/data"
for entry in "$build"/data/*; do
  [[ "$entry" == *.stt ]] || ln -s "$entry" "$player/data/"
done
ln -s "$build/resources" "$player/resources"
printf "\\x$fullscreen" >"$player/data/fullscreen.stt"
printf "\\x$gamepad" >"$player/data/gamepad.stt"
settings() { od -An -tx1 "$player/data/fullscreen.stt" "$player/data/gamepad.stt" | tr -s ' \n' ' '; }
before=$(settings)

command=()
for argument in "$@"; do
  command+=("${argument//@BUILD@/$player}")
done
status=0
"${command[@]}" || status=$?
after=$(settings)
[ "$after" = "$before" ] || { echo "FAIL: the player's settings changed from$before to$after"; exit 1; }
for file in fullscreen.stt gamepad.stt; do
  [ -f "$player/data/$file" ] && [ ! -L "$player/data/$file" ] || { echo "FAIL: the player's $file was replaced"; exit 1; }
done
exit "$status"

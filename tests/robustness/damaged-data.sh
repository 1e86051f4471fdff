#!/usr/bin/env bash
# The simulation runner on the real generated data set with one file damaged, as a corrupted
# install holds it. The game must play on: the run ends by itself within its time bound, with
# exit code 0 and little on standard error.
#
#   damaged-data.sh sprite|music|fifo|route QUORVEX_SIM DATA_DIR [DAMAGED_FILE]
#
# "sprite": the file becomes the first alien's picture (a PNG named in the sprite catalogue);
# "music": it becomes the first level's music; "fifo": the first level file, a sprite, a sound,
# a dive path and the music are FIFOs, which the game must take for missing files rather than
# wait on; "route": the eagle route's list is junk. The missing level, or the route without a
# level 1, makes the runner report the data set as damaged: exit code 2, naming the file.
set -euo pipefail
mode=$1 sim=$2 data=$3 damaged=${4:-}

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Links to every file of the data set; the files changed below become files of their own.
cp -rs "$(realpath "$data")" "$folder/data"
replace() {  # replace GAME_FILE SOURCE
  rm -f "$folder/data/$1"
  cp "$2" "$folder/data/$1"
}

expected=0
case $mode in
sprite)
  replace sprites/alien01-wasp.png "$damaged"
  sed 's/^A1=alien01-wasp\.tga/A1=alien01-wasp.png/' "$data/sprites/sprites.ini" >"$folder/sprites.ini"
  replace sprites/sprites.ini "$folder/sprites.ini"
  grep -q '^A1=alien01-wasp.png' "$folder/data/sprites/sprites.ini" || fail "the catalogue names no PNG"
  ;;
music)
  music=$(sed -n 's/^M1=data\\audio\\\([^\r]*\)\r$/\1/p' "$data/levels/eagle/levels.ini")
  [ -n "$music" ] || fail "the eagle route names no music for its first level"
  replace "audio/$music" "$damaged"
  ;;
fifo)
  level=$(sed -n 's/^L1=data\\levels\\eagle\\\([^\r]*\)\r$/\1/p' "$data/levels/eagle/levels.ini")
  [ -n "$level" ] || fail "the eagle route names no first level"
  for file in "levels/eagle/$level" sprites/alien01-wasp.tga audio/shot.wav audio/intro.ogg audio/jungle.ogg \
    kamikaze/kami0.spl; do
    rm -f "$folder/data/$file"
    mkfifo "$folder/data/$file"
  done
  expected=2
  ;;
route)
  # A route list of junk names no level 1.
  level=levels.ini
  printf 'junk\0\377' >"$folder/junk.ini"
  replace levels/eagle/levels.ini "$folder/junk.ini"
  expected=2
  ;;
*) fail "unknown mode $mode" ;;
esac

# Long enough for the music to stream many halves and the aliens to come on; a hang or a crash
# ends the run with another code.
status=0
timeout --kill-after=10 120 "$sim" --data "$folder/data" --autopilot --frames 3000 --json \
  >"$folder/out" 2>"$folder/err" || status=$?
[ "$status" = "$expected" ] || fail "exit code $status; standard error begins: $(head -c 400 "$folder/err")"
if [ "$expected" = 0 ]; then
  grep -q '"frames":3000' "$folder/out" || fail "the run did not play 3000 frames: $(cat "$folder/out")"
else
  grep -qF "$level" "$folder/err" || fail "standard error does not name $level: $(head -c 400 "$folder/err")"
fi
[ "$(stat -c %s "$folder/err")" -lt 4096 ] ||
  fail "$(stat -c %s "$folder/err") bytes on standard error, beginning: $(head -c 400 "$folder/err")"
echo "damaged data ($mode) played on"

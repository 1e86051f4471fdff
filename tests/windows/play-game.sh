#!/usr/bin/env bash
# Plays the real game from a folder of its own on the X server in DISPLAY, as a new player does,
# on Linux or (under Wine, in WINEPREFIX) on Windows: answers the launcher with Return, takes the
# driver notice and the main menu as frames of the game's 800 x 600 picture, leaves through Quit
# chosen with the arrow keys, and checks that the game ended with code 0 leaving a 44-byte
# preferences.raw beside itself.
#
#   play-game.sh linux|windows MODE GAME DATA_BUILD SHOTS_DIR
#
# MODE: window, fullscreen, close (Alt+F4 on the menu), badmusic (a menu music that is not Ogg
# Vorbis), quit (Escape and Quit on the launcher), or controls: the driver notice answered with
# Return, the options page worked with the keys (a held arrow repeats) and its music slider
# dragged with the button held, by an absolute and then a relative move, the difficulty set to
# Easy, and on the Controls page fire's first key bound to F; the preferences and controls.ini
# must say so.
#
# SOUND_CARD set (to anything) says that the machine has a sound card: otherwise the Windows game
# must say once that it plays without sound.
# DATA_BUILD is the build folder whose data/ and resources/ the game gets. Every wait has its own
# bound; keys and buttons are held for several frames, since the game reads them once a frame.
set -euo pipefail
system=$1 mode=$2 game=$(realpath "$3") build=$(realpath "$4") shots=$(realpath -m "$5")
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY"; exit 1; }

folder=$(mktemp -d)
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  rm -rf "$folder"
}
trap cleanup EXIT
fail() { echo "FAIL ($system): $*"; exit 1; }
rm -rf "$shots"
mkdir -p "$shots" "$folder/data"
cp "$game" "$folder/"
for entry in "$build"/data/*; do
  ln -s "$entry" "$folder/data/$(basename "$entry")"
done
ln -s "$build/resources" "$folder/resources"
rm -f "$folder"/data/*.stt  # never the build's own
if [ "$mode" = badmusic ]; then
  rm "$folder/data/audio"
  mkdir "$folder/data/audio"
  for entry in "$build"/data/audio/*; do
    ln -s "$entry" "$folder/data/audio/$(basename "$entry")"
  done
  rm "$folder/data/audio/intro.ogg"
  cp "$build/data/page1.jpg" "$folder/data/audio/intro.ogg"
fi
if [ "$mode" = quit ]; then
  printf '\002' >"$folder/data/fullscreen.stt"
  touch -d @946684800 "$folder/data/fullscreen.stt"  # so that a write over it shows
fi

patience=60
wm_pid=  # no window manager: Wine's windows are its own, and Linux's here need none
. "$(dirname "$0")/../blackbox/screen.sh"
game_running() { kill -0 "$game_pid" 2>/dev/null; }

# Where the game's picture lies on the screen, and its size there: Linux's window is its picture;
# Wine draws the frame and caption of an unmanaged window itself, around the client area; full
# screen scales the picture to fit the window.
locate_picture() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  if [ "$mode" = fullscreen ]; then
    read -r picture_x picture_y picture_width picture_height < <(awk -v x="$X" -v y="$Y" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
      s = w / 800 < h / 600 ? w / 800 : h / 600; pw = int(800 * s + 0.5); ph = int(600 * s + 0.5)
      print x + int((w - pw) / 2), y + int((h - ph) / 2), pw, ph }')
  elif [ "$system" = windows ]; then
    local border=$(((WIDTH - 800) / 2))
    picture_x=$((X + border)) picture_y=$((Y + HEIGHT - 600 - border)) picture_width=800 picture_height=600
  else
    picture_x=$X picture_y=$Y picture_width=800 picture_height=600
  fi
}
# The game's picture cut out of the screen rather than its window's contents: Wine draws the
# frame of its own windows into them, and full screen scales the picture.
frame() {  # frame FILE: the game's picture as it is now
  locate_picture
  timeout 20 import -silent -window root -crop "${picture_width}x$picture_height+$picture_x+$picture_y" +repage \
    -resize '800x600!' "$1" 2>/dev/null
}
# As screen.sh's shot, of the picture: screen.sh's waits and pixel checks read it.
shot() {  # shot NAME: into `last`
  step=$((step + 1))
  last="$shots/$(printf %02d "$step")-$1.png"
  frame "$last"
}
# Frames half a second apart until two are alike and the check holds for the last one, which is
# kept as NAME.png.
still_frame() {  # still_frame NAME CHECK...
  local name=$1; shift
  frame "$shots/$name.png" || return 1
  sleep 0.5
  frame "$shots/$name-next.png" || return 1
  last=$shots/$name.png
  [ "$(compare -metric AE "$last" "$shots/$name-next.png" null: 2>&1)" = 0 ] && "$@"
}
not_black() { [ "$(convert "$last" -format '%[fx:maxima.r + maxima.g + maxima.b > 0.1 ? 1 : 0]' info:)" = 1 ]; }
# The main menu: its deep violet page with the items drawn over it.
menu_ready() { is_menu_page 20 20 && above "$(spread 100 90 350 432)" 0.1; }
knob_at() { is_knob $(($1 + 4)) "$2"; }  # the 10 x 10 knob with its left edge at x, middle at y
music_moved() { ! knob_at 545 266; }
point_at() {  # point_at X Y in game pixels
  locate_picture
  xdotool mousemove $((picture_x + ($1 * 2 + 1) * picture_width / 1600)) $((picture_y + ($2 * 2 + 1) * picture_height / 1200))
  sleep 0.3
}
# In full screen, the bars above and below the picture (or left and right of it) are black.
black_bars() {
  local screen=$shots/bars.png
  eval "$(xdotool getwindowgeometry --shell "$window")"
  timeout 20 import -silent -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$screen" 2>/dev/null
  locate_picture
  local top=$((picture_y - Y)) left=$((picture_x - X))
  [ $((top + left)) -gt 0 ] || fail "the full-screen picture fills ${WIDTH}x$HEIGHT: no bars to check"
  convert "$screen" -fill black -draw "rectangle $left,$top $((left + picture_width - 1)),$((top + picture_height - 1))" \
    "$shots/bars-only.png"
  [ "$(convert "$shots/bars-only.png" -format '%[fx:maxima]' info:)" = 0 ] || fail "the bars are not black"
}
click_at() { point_at "$1" "$2"; xdotool mousedown 1; sleep 0.4; xdotool mouseup 1; }
press() { xdotool keydown "$1"; sleep "${2:-0.4}"; xdotool keyup "$1"; sleep 0.2; }

# From the main menu with Play chosen to the options and back: the music by a held key, then its
# slider pressed and dragged (absolute, then relative); Easy; fire's first key bound to F.
work_the_options() {
  press Down
  press Return
  wait_for options knob_at 545 266 || fail "the options page did not open with the keys (music at 100)"
  press Left 1.2
  wait_for music-by-keys music_moved || fail "a held Left did not turn the music down"
  point_at 450 268
  xdotool mousedown 1
  sleep 0.4
  wait_for slider-pressed knob_at 449 266 || { xdotool mouseup 1; fail "pressing the slider did not place the knob"; }
  point_at 360 268
  wait_for slider-absolute knob_at 358 266 || { xdotool mouseup 1; fail "an absolute move with the button held did not drag the slider"; }
  xdotool mousemove_relative -- $((150 * picture_width / 800)) 0
  sleep 0.3
  wait_for slider-relative knob_at 508 266 || { xdotool mouseup 1; fail "a relative move with the button held did not drag the slider"; }
  xdotool mouseup 1
  point_at 700 100  # away from the menu's items, which follow the pointer
  press Down
  press Down
  press Left
  press Left
  wait_for easy knob_at 359 500 || fail "Left on the difficulty did not choose Easy"
  press Down
  press Return  # the Controls page, move up's first key lit
  sleep 1
  for _ in 1 2 3 4; do press Down; done
  press Return  # fire's first key waits for the new one
  press f
  shot controls
  press Escape  # saved on the way back to the options
  sleep 1
  press Escape
  wait_for back-in-menu menu_ready || fail "Escape did not lead from the options back to the menu"
}

cd "$folder"
if [ "$system" = windows ]; then
  timeout 300 wine "$(basename "$game")" >"$shots/game.log" 2>&1 &
else
  timeout 300 "./$(basename "$game")" >"$shots/game.log" 2>&1 &
fi
game_pid=$!

eventually find_window "Welcome to Quorvex !" || fail "no launcher"
timeout 20 import -silent -window root "$shots/launcher.png" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 0.5
if [ "$mode" = quit ]; then
  xdotool key Escape
  sleep 1
  find_window "Welcome to Quorvex !" || fail "Escape closed the launcher"
  xdotool key Tab Tab Return  # from "Play Full Screen" past "Use gamepad" to Quit
  eventually sh -c "! kill -0 $game_pid 2>/dev/null" || fail "Quit did not end the program"
  code=0
  wait "$game_pid" || code=$?
  game_pid=
  [ "$code" = 0 ] || fail "Quit ended the program with code $code"
  # Quit writes the bytes back as they were read, over the file there.
  [ "$(od -An -tu1 "$folder/data/fullscreen.stt" "$folder/data/gamepad.stt" | tr -s ' \n' ' ')" = " 2 0 " ] ||
    fail "the launcher's settings were not written back as read (2), and no gamepad"
  [ "$(stat -c %Y "$folder/data/fullscreen.stt")" -gt 946684800 ] || fail "the launcher did not write over fullscreen.stt"
  [ ! -e "$folder/preferences.raw" ] || fail "Quit at the launcher started the game"
  echo "PASS ($system, $mode): Escape kept the launcher open, Quit ended it with code 0 and wrote its settings"
  exit 0
fi
[ "$mode" = fullscreen ] && xdotool key space && sleep 0.5  # "Play Full Screen" has the focus
xdotool key Return
eventually find_window "Quorvex" || fail "the launcher's Return opened no game window"
eventually still_frame notice not_black || fail "no still driver notice"
[ "$mode" = fullscreen ] && black_bars
if [ "$mode" = controls ]; then
  press Return  # play anyway
else
  click_at 400 420
fi
if [ "$mode" = badmusic ]; then
  eventually find_window "error" || fail "no message box for the damaged music"
  timeout 20 import -silent -window root "$shots/message.png" 2>/dev/null || true
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  sleep 0.5
  xdotool key Return
  eventually sh -c "! xdotool search --onlyvisible --name '^error\$' >/dev/null 2>&1" || fail "Return left the message box open"
  find_window "Quorvex" || fail "the game window went with the message box"
fi
eventually still_frame menu menu_ready || fail "no still main menu"
if [ "$mode" = close ]; then
  xdotool key alt+F4
elif [ "$mode" = controls ]; then
  work_the_options
  press Down
  press Return  # from Options to Quit
else
  press Down
  press Down
  press Return  # Quit
fi
eventually sh -c "! kill -0 $game_pid 2>/dev/null" || fail "the game did not end when asked to"
code=0
wait "$game_pid" || code=$?
game_pid=
[ "$code" = 0 ] || fail "the game ended with code $code"
size=$(stat -c %s "$folder/preferences.raw" 2>/dev/null || echo none)
[ "$size" = 44 ] || fail "preferences.raw is $size bytes"
# Without a sound card one line says so; with one, none does.
if [ "$system" = windows ]; then
  silent=$(tr -d '\r' <"$shots/game.log" | grep -c '^no sound device: playing without sound$' || true)
  [ "$silent" = "$([ -n "${SOUND_CARD:-}" ] && echo 0 || echo 1)" ] || fail "\"no sound device\" said $silent times"
fi
if [ "$mode" = controls ]; then
  read -r difficulty music effects < <(od -An -td2 -N6 "$folder/preferences.raw")
  [ "$difficulty" = 1 ] && [ "$music" = 78 ] && [ "$effects" = 80 ] ||
    fail "the preferences say difficulty $difficulty, music $music, effects $effects, not 1, 78 and 80"
  grep -q $'^fire1=F\r$' "$folder/controls.ini" || fail "controls.ini does not bind F to fire: $(cat "$folder/controls.ini")"
  echo "PASS ($system, $mode): the options by keys and a slider dragged by both kinds of move, F bound to fire"
fi
rm -f "$shots"/*-next.png "$shots/bars-only.png"
echo "PASS ($system, $mode): launcher, driver notice, main menu, ended with code 0 and a 44-byte preferences.raw"

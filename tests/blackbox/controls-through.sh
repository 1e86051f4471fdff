#!/usr/bin/env bash
# The real game's controls as a player uses them, on the X server in DISPLAY: the driver notice
# answered with Return; the options page worked with the keyboard (lit rows, held arrows) and its
# music slider dragged with the button held, by an absolute and then a relative move; in the game
# the ship follows the pointer while the button is held (firing), again by both kinds of move.
# Without a sound card the terminal shows one line about it and nothing from the libraries.
#
#   controls-through.sh QUORVEX ROUTE_WRITER BUILD_DIR SHOTS_DIR
#
# The game runs from a folder of its own with a copy of the data and a route whose one wave never
# comes, so nothing but the ship moves over the background. Every check waits for the screen it
# needs, and keys and buttons are held for several frames (the game reads them once a frame).
set -euo pipefail
game=$1 route_writer=$2 build=$3 shots=$4
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY"; exit 1; }

folder=$(mktemp -d)
game_pid=
wm_pid=
cleanup() {
  for pid in $game_pid $wm_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$folder"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
trap 'fail "out of time"' TERM
set -E
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND"' ERR
rm -rf "$shots"
mkdir -p "$shots"
cp "$game" "$folder/quorvex"
cp -r "$build/data" "$build/resources" "$folder/"
# A new player's start: none of the player's own settings come along.
rm -rf "$folder/data/levels" "$folder"/data/*.stt "$folder/preferences.raw" "$folder/controls.ini"
"$route_writer" "$folder"

patience=60
. "$(dirname "$0")/screen.sh"
start_window_manager

# The window shows the 800 x 600 frame at its own size here (a window, not full screen), so game
# and window pixels are the same.
# How many pixels of a box are bright and grey, as the ship is over the dark jungle.
ship_pixels() {  # ship_pixels X Y: the box the ship takes with its top-left corner there
  convert "$last" -crop "46x70+$1+$2" +repage -fx "(r>0.55 && g>0.55 && b>0.55 && abs(r-b)<0.2) ? 1 : 0" \
    -format "%[fx:int(mean*w*h)]" info:
}
hold=0.4
press() { xdotool keydown "$1"; sleep "${2:-$hold}"; xdotool keyup "$1"; sleep 0.2; }
# Absolute: the pointer jumps there, as a warp, a tablet or a remote desktop puts it.
move_to() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.3; }
# Relative: through the X test extension, as a mouse's motion.
move_by() { xdotool mousemove_relative -- "$1" "$2"; sleep 0.3; }
menu_ready() { is_menu_page 20 20 && above "$(spread 100 90 350 432)" 0.1; }

"$folder/quorvex" >"$shots/game.log" 2>&1 &
game_pid=$!
eventually find_window "Welcome to Quorvex !" || fail "no launcher"
eventually has_focus || fail "the launcher does not have the focus"
xdotool key --delay 80 Return

# Driver notice (software OpenGL here): Return plays anyway, and does not reach the menu.
eventually find_window Quorvex || fail "no game window"
eventually has_focus || fail "the game window does not have the focus"
notice_shown() { ! is_menu_page 20 20 && [ "$(pixel 720 560)" = "0 0 0" ]; }
wait_for driver-notice notice_shown || fail "no driver notice"
press Return
wait_for main-menu menu_ready || fail "Return on the driver notice did not lead to the menu"
sleep 1
shot menu-still
menu_ready || fail "the menu did not stay"

# Options with the keyboard.
press Down
press Return
knob_at() { is_knob $(($1 + 4)) "$2"; }  # the 10 x 10 knob with its left edge at x, middle at y
options_ready() { knob_at 545 266; }      # music at 100, the page in place
wait_for options options_ready || fail "the options page did not open with the keys"
# Music is lit: Left held steps down by 5, repeating.
press Left 1.2
music_moved() { ! knob_at 545 266; }
wait_for music-by-keys music_moved || fail "Left did not turn the music down"

# The music slider dragged with the button held: press at x 450 (volume 49), jump to x 360
# (volume 4), then slide 150 pixels to the right (volume 78).
move_to 450 268
xdotool mousedown 1
sleep "$hold"
wait_for slider-pressed knob_at 449 266 || fail "pressing the slider did not place the knob"
move_to 360 268
wait_for slider-absolute knob_at 358 266 || fail "an absolute move with the button held did not drag the slider"
move_by 150 0
wait_for slider-relative knob_at 508 266 || fail "a relative move with the button held did not drag the slider"
xdotool mouseup 1
move_to 400 200

# Down to the difficulty, Left twice: Easy.
press Down
press Down
press Left
press Left
wait_for easy knob_at 359 500 || fail "Left on the difficulty did not choose Easy"
press Escape
wait_for back-in-menu menu_ready || fail "Escape did not leave the options"

# Play on route 1: the ship follows the pointer with the button held, wherever it goes.
press Up
press Return
route_ready() { above "$(spread 780 480 10 10)" 0.1 && [ "$(pixel 410 534)" = "0 0 0" ]; }
wait_for route-map route_ready || fail "no route map"
press Return
playing() { ! is_menu_page 20 20 && above "$(spread 800 500 0 100)" 0.05; }
wait_for playing playing || fail "the game did not start"
sleep 2
move_to 150 380
xdotool mousedown 1
sleep "$hold"
move_to 120 400  # absolute, with the button held
ship_at() {  # the ship's box is full of it, the other place empty
  [ "$(ship_pixels "$1" "$2")" -gt 300 ] && [ "$(ship_pixels "$3" "$4")" -lt 100 ]
}
wait_for ship-absolute ship_at 120 400 600 400 || fail "the ship did not follow an absolute move while firing ($(ship_pixels 120 400))"
move_by 480 0  # relative, still held
wait_for ship-relative ship_at 600 400 120 400 || fail "the ship did not follow a relative move while firing ($(ship_pixels 600 400))"
xdotool mouseup 1

# Escape gives up the ship, and on the game-over screen returns to the menu; there Up, Return:
# Quit.
back_in_menu() { press Escape; shot menu-again && menu_ready; }
eventually back_in_menu || fail "Escape did not lead back to the menu"
sleep 1
press Up
press Return
eventually bash -c "! kill -0 $game_pid 2>/dev/null" || fail "the game did not quit"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" = 0 ] || fail "exit code $status"

prefs="$folder/preferences.raw"
[ -f "$prefs" ] || fail "preferences.raw not written"
read -r difficulty music effects < <(od -An -td2 -N6 "$prefs")
[ "$difficulty" = 1 ] || fail "difficulty $difficulty, not easy"
[ "$music" = 78 ] || fail "music $music after the drag, not 78"
[ "$effects" = 80 ] || fail "effects changed ($effects)"
if [ ! -e /dev/snd ]; then
  # No sound card: one line, and no chatter from OpenAL or ALSA.
  [ "$(grep -c "no sound device: playing without sound" "$shots/game.log")" = 1 ] ||
    fail "no sound device line: $(cat "$shots/game.log")"
  ! grep -q "ALSA lib\|AL lib" "$shots/game.log" || fail "the sound libraries spoke: $(cat "$shots/game.log")"
fi
echo "controls-through passed; screenshots in $shots"

#!/usr/bin/env bash
# Plays the real game as a new player does, on the X server in DISPLAY, and checks a screenshot
# of every screen on the way: launcher, driver notice, main menu, route map, play, pause, game
# over, main menu again, then Quit. The game runs from a folder of its own, so the settings it
# writes beside itself land there: it holds links to the build's data folders and resources, but
# copies of every file the game may write, and settings of its own, whatever the player's are.
#
#   play-through.sh window|fullscreen|sigterm|driverhelp|damagedicon QUORVEX ROUTE_WRITER BUILD_DIR
#                   SHOTS_DIR [DAMAGED_ICON]
#
# "fullscreen" ticks the launcher's full-screen box and works the menus and the options with the
# mouse, through the black bars' scaling; "window" uses the keyboard; "sigterm" stops at the main
# menu and ends the game with SIGTERM, which must count as the close box; "driverhelp" leaves
# through the notice's driver button; "damagedicon" plays as "sigterm" with DAMAGED_ICON as the
# window icon, which must cost only the icon. A stand-in for the desktop's opener records what the
# game asks to open.
#
# Nothing here counts on the game's speed: every check waits (up to a minute) for the screen it
# needs, and keys and buttons are held for several frames, since the game reads them once a frame
# and a tap shorter than a frame goes unseen when the machine is busy.
set -euo pipefail
mode=$1 game=$2 route_writer=$3 build=$4 shots=$5 damaged_icon=${6:-}
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY"; exit 1; }

folder=$(mktemp -d)
game_pid=
wm_pid=
cleanup() {
  if [ -n "$game_pid" ]; then
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  # The next test starts a window manager of its own: this one must be gone by then.
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
  fi
  rm -rf "$folder"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
trap 'fail "out of time"' TERM
# A command that stops the script says which one it was.
set -E
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND"' ERR
rm -rf "$shots"
mkdir -p "$shots" "$folder/data"
cp "$game" "$folder/quorvex"
# The game writes only files (its settings, through a temporary renamed over the old one) and
# nothing inside the data folders: those are linked, the files copied. The launcher's settings
# are the player's own and stay behind: this run starts as a new player's.
for entry in "$build"/data/*; do
  if [ -d "$entry" ]; then
    ln -s "$entry" "$folder/data/$(basename "$entry")"
  elif [[ "$entry" != *.stt ]]; then
    cp "$entry" "$folder/data/"
  fi
done
mkdir "$folder/resources"
for entry in "$build"/resources/*; do
  ln -s "$entry" "$folder/resources/$(basename "$entry")"
done
if [ "$mode" = damagedicon ]; then
  rm "$folder/resources/quorvex-64.png"
  cp "$damaged_icon" "$folder/resources/quorvex-64.png"
fi
mkdir -p "$folder/bin"
printf '#!/bin/sh\necho "$1" >>"%s/opened"\n' "$folder" >"$folder/bin/xdg-open"
chmod +x "$folder/bin/xdg-open"
export PATH="$folder/bin:$PATH"
# A route the black box can rely on when the data set has none yet.
[ -e "$folder/data/levels" ] || "$route_writer" "$folder"

# How long any one wait may take, in seconds.
patience=60
. "$(dirname "$0")/screen.sh"
start_window_manager

# Game pixels to window pixels: the 800 x 600 frame is scaled to fit with its aspect kept.
# The window's size "width height"; the window manager may be busy with it for a moment.
window_size() {
  local size
  for _ in 1 2 3 4 5; do
    size=$(xdotool getwindowgeometry "$window" 2>/dev/null | awk '/Geometry/ { sub("x", " ", $2); print $2 }')
    [ -n "$size" ] && { echo "$size"; return 0; }
    sleep 0.2
  done
  return 1
}
map_game() {
  local size
  size=$(window_size) || fail "the window $window has gone"
  read -r width height <<<"$size"
  awk -v w="$width" -v h="$height" -v x="$1" -v y="$2" 'BEGIN {
    s = w / 800 < h / 600 ? w / 800 : h / 600
    ox = int((w - int(800 * s + 0.5)) / 2); oy = int((h - int(600 * s + 0.5)) / 2)
    printf "%d %d\n", ox + (x + 0.5) * s, oy + (y + 0.5) * s }'
}
game_pixel() { pixel $(map_game "$1" "$2"); }
# The last step is a relative move, which goes through the X test extension as a real mouse's
# motion does (a plain warp is not reported to programs that follow the pointer's raw motion).
point_at() {
  read -r px py < <(map_game "$1" "$2")
  xdotool mousemove --window "$window" $((px - 1)) "$py"
  xdotool mousemove_relative -- 1 0
  sleep 0.3
}
# The game reads the button and the keys once a frame: held this long, a frame sees them.
hold=0.4
click_at() { point_at "$1" "$2"; xdotool mousedown 1; sleep "$hold"; xdotool mouseup 1; }
# Keys for the launcher, which takes them as events.
key() { xdotool key --delay 80 "$@"; }
# Keys for the game, which reads them once a frame.
press() { xdotool keydown "$1"; sleep "${2:-$hold}"; xdotool keyup "$1"; }
# Two shots half a second apart; "first" names the earlier one.
shot_pair() {  # shot_pair NAME
  shot "$1-1"
  first=$last
  sleep 0.5
  shot "$1-2"
}
# Takes pairs of shots until the part of the screen holds still (fewer than 50 pixels change)
# or keeps moving (more than 100 change).
wait_still() {  # wait_still NAME W H X Y
  local until=$((SECONDS + patience))
  while shot_pair "$1"; do
    [ "$(changed "$first" "$last" "$2" "$3" "$4" "$5")" -lt 50 ] && return 0
    [ "$SECONDS" -lt "$until" ] || return 1
    rm -f "$first" "$last"; step=$((step - 2))
  done
  return 1
}
wait_moving() {  # wait_moving NAME W H X Y
  local until=$((SECONDS + patience))
  while shot_pair "$1"; do
    [ "$(changed "$first" "$last" "$2" "$3" "$4" "$5")" -gt 100 ] && return 0
    [ "$SECONDS" -lt "$until" ] || return 1
    rm -f "$first" "$last"; step=$((step - 2))
  done
  return 1
}
has_icon() { [[ "$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | head -n1)" == *"Icon ("* ]]; }
# The menu shows its items once it has faded in, and takes input from then on.
menu_ready() { is_menu_page $(map_game 20 20) && above "$(spread 100 90 350 432)" 0.1; }
wait_window() {  # wait_window NAME: the id of the visible window with this name
  eventually find_window "$1" || fail "no window \"$1\""
}
opened_something() { [ -s "$folder/opened" ]; }
game_gone() { ! kill -0 "$game_pid" 2>/dev/null; }

# The game ends by itself with code 0.
finish_quietly() {
  status=0
  eventually game_gone || fail "the game did not quit"
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" = 0 ] || fail "exit code $status"
}

# ... having written its preferences.
finish_and_check_settings() {
  finish_quietly
  prefs="$folder/preferences.raw"
  [ -f "$prefs" ] || fail "preferences.raw not written"
  [ "$(stat -c %s "$prefs")" = 44 ] || fail "preferences.raw is not 44 bytes"
}

desktop_before=$(xdpyinfo | awk '/dimensions:/ { print $2 }')
[ "$mode" = fullscreen ] && printf '\0' >"$folder/data/fullscreen.stt"

# Launcher: the picture, the ticks as remembered, Play as the default button.
"$folder/quorvex" >"$shots/game.log" 2>&1 &
game_pid=$!
wait_window "Welcome to Quorvex !"
if [ "$mode" != damagedicon ]; then
  eventually has_icon || fail "the launcher has no icon"
fi
# The launcher is laid out in dialog units of its font: 240 x (19 + 95) units, then 41 pixels.
launcher_sized() {
  local size
  size=$(window_size) || return 1
  read -r lw lh <<<"$size"
  [ "$lw" -ge 360 ] && [ "$lh" -ge 226 ]
}
eventually launcher_sized || fail "launcher is only ${lw}x$lh"
units() { awk -v w="$lw" -v h="$lh" -v x="$1" -v y="$2" 'BEGIN { printf "%d %d\n", x * w / 240, y * (h - 41) / 114 }'; }
read -r px py < <(units 10 10)
launcher_drawn() { above "$(spread 131 120 "$px" "$py")" 0.05; }
wait_for launcher launcher_drawn || fail "launcher picture missing"
eventually has_focus || fail "the launcher does not have the focus"
# The picture may be drawn a frame before the buttons: wait for Play as for the rest.
play_lit() { read -r r g b <<<"$(pixel $(units 190 119))"; [ "$r" -gt 200 ] && [ "$b" -lt 120 ]; }
wait_for launcher-play-lit play_lit || fail "Play is not the lit default button ($r $g $b)"
read -r bx by < <(units 120 86)
ticked=$(convert "$last" -crop "9x9+$((bx + 2))+$((by + 2))" +repage -format "%[fx:mean.r-mean.b]" info:)
if [ "$mode" = fullscreen ]; then
  above "$ticked" 0.03 || fail "Play Full Screen not ticked"
else
  above 0.03 "$ticked" || fail "Play Full Screen ticked"
fi
xdotool mousemove --window "$window" 180 60
if [ "$mode" = window ]; then
  # The keyboard as on any dialog: Tab to Help and press it with Space, back to Play with
  # Shift+Tab, and Return.
  key Tab Tab Tab Tab space
  eventually opened_something || true
  [ "$(cat "$folder/opened" 2>/dev/null)" = "$folder/data/help/index.html" ] ||
    fail "Help did not open the help page ($(cat "$folder/opened" 2>/dev/null))"
  [ -f "$folder/data/help/index.html" ] || fail "no help page in the data folder"
  key shift+Tab
fi
key Return

# Driver notice (software OpenGL here): the page in the top-left 640 x 480, black beside it.
wait_window Quorvex
if [ "$mode" != damagedicon ]; then
  eventually has_icon || fail "the game window has no icon"
fi
xdotool mousemove --window "$window" 5 5
notice_shown() { above "$(spread 600 440 20 20)" 0.05 && is_black $(map_game 720 560); }
wait_for driver-notice notice_shown || true
above "$(spread 600 440 20 20)" 0.05 || fail "driver notice page missing"
is_black $(map_game 720 560) || fail "outside the notice page is not black"
if [ "$mode" = driverhelp ]; then
  click_at 560 420
  finish_quietly
  # The opener runs on its own: it may still be starting when the game has ended.
  eventually opened_something || true
  [ "$(cat "$folder/opened" 2>/dev/null)" = "https://$QUORVEX_PUBLISHER_HOST/download.php?name=nodriver" ] ||
    fail "the driver help page was not opened ($(cat "$folder/opened" 2>/dev/null))"
  [ ! -e "$folder/preferences.raw" ] || fail "leaving for the driver help wrote the preferences"
  echo "play-through ($mode) passed; screenshots in $shots"
  exit 0
fi
click_at 400 420  # play anyway
point_at 100 100

# Main menu: the dark page with its items.
wait_for main-menu menu_ready || fail "no main menu with its items"
if [ "$mode" = sigterm ] || [ "$mode" = damagedicon ]; then
  kill -TERM "$game_pid"
  finish_and_check_settings
  echo "play-through ($mode) passed; screenshots in $shots"
  exit 0
fi
if [ "$mode" = fullscreen ]; then
  is_black 5 5 || is_black 0 0 || fail "no black bar around the full-screen frame"
fi

if [ "$mode" = fullscreen ]; then
  # Options with the mouse: music to silence at the slider's left end, then Back.
  point_at 400 478
  click_at 400 478
  # The Back button, purple, in the bottom-right corner.
  options_drawn() { read -r r g b <<<"$(game_pixel 760 560)"; [ "$r" -lt 150 ] && [ "$b" -gt $((r + 30)) ]; }
  wait_for options options_drawn || fail "options page missing"
  # Clicks count once the page has zoomed in; the music knob then moves to the slider's start.
  wait_still options-settled 800 600 0 0 || fail "the options page does not settle"
  click_at 351 268
  knob_at_start() { is_knob $(map_game 354 266); }
  wait_for music-silenced knob_at_start || fail "the music knob did not move to the start"
  click_at 700 550
  wait_for back-in-menu menu_ready || fail "Back did not return to the main menu"
  point_at 400 445
  click_at 400 445  # Play
else
  press Return
fi

# Route map: the routes not chosen are blacked out.
route_ready() { above "$(spread 780 480 10 10)" 0.1 && is_black $(map_game 410 534); }
wait_for route-map route_ready || fail "no route map with route 2 blacked out"
if [ "$mode" = fullscreen ]; then
  click_at 100 300  # route 1, the left third
else
  press Return
fi

# Play: the background scrolls.
wait_moving play 800 500 0 100 || fail "the game does not move"

# Pause: P held until the frame stands still, which it goes on doing once P is let go; P again
# goes on.
xdotool keydown p
wait_still pausing 800 500 0 100 || fail "P does not pause the game"
xdotool keyup p
shot_pair paused
[ "$(changed "$first" "$last" 800 500 0 100)" -lt 50 ] || fail "the pause does not hold the frame"
press p
wait_moving resumed 800 500 0 100 || fail "the game did not resume"
resumed_first=$first

# Escape gives up the ship: it bursts for a while, then the game-over picture settles over the
# still frame.
press Escape
game_over() { [ "$(changed "$resumed_first" "$last" 800 450 0 100)" -gt 1000 ]; }
over=
until=$((SECONDS + patience))
while [ "$SECONDS" -lt "$until" ]; do
  if wait_still game-over 800 450 0 100 && game_over; then
    over=1
    break
  fi
done
[ -n "$over" ] || fail "no still game-over screen"
press Escape

# Back in the main menu, then Quit.
wait_for main-menu-again menu_ready || fail "not back in the main menu"
if [ "$mode" = fullscreen ]; then
  point_at 400 508
  click_at 400 508
else
  press Up
  press Return
fi

finish_and_check_settings
music=$(od -An -tu2 -j2 -N2 "$prefs" | tr -d ' ')
if [ "$mode" = fullscreen ]; then
  [ "$music" = 0 ] || fail "the music slider click did not land (music $music)"
else
  [ "$music" = 100 ] || fail "music volume changed ($music)"
fi
[ "$(xdpyinfo | awk '/dimensions:/ { print $2 }')" = "$desktop_before" ] || fail "the desktop changed"
echo "play-through ($mode) passed; screenshots in $shots"

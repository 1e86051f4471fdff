#!/usr/bin/env bash
# Plays the real game as a new player does, on the X server in DISPLAY, and checks a screenshot
# of every screen on the way: launcher, driver notice, main menu, route map, play, pause, game
# over, main menu again, then Quit. The game runs from a folder of its own, so the settings it
# writes beside itself land there.
#
#   play-through.sh window|fullscreen|sigterm|driverhelp QUORVEX ROUTE_WRITER BUILD_DIR SHOTS_DIR
#
# "fullscreen" ticks the launcher's full-screen box and works the menus and the options with the
# mouse, through the black bars' scaling; "window" uses the keyboard; "sigterm" stops at the main
# menu and ends the game with SIGTERM, which must count as the close box; "driverhelp" leaves
# through the notice's driver button. A stand-in for the desktop's opener records what the game
# asks to open.
set -euo pipefail
mode=$1 game=$2 route_writer=$3 build=$4 shots=$5
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY"; exit 1; }

folder=$(mktemp -d)
game_pid=
wm_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  rm -rf "$folder"
}
trap cleanup EXIT
rm -rf "$shots"
mkdir -p "$shots" "$folder/data"
cp "$game" "$folder/quorvex"
for entry in "$build"/data/*; do
  ln -s "$entry" "$folder/data/$(basename "$entry")"
done
ln -s "$build/resources" "$folder/resources"
mkdir -p "$folder/bin"
printf '#!/bin/sh\necho "$1" >>"%s/opened"\n' "$folder" >"$folder/bin/xdg-open"
chmod +x "$folder/bin/xdg-open"
export PATH="$folder/bin:$PATH"
# A route the black box can rely on when the data set has none yet.
[ -e "$folder/data/levels" ] || "$route_writer" "$folder"

fail() { echo "FAIL: $*"; exit 1; }

# Players have a window manager: it is what turns a window into a full-screen one.
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  openbox --config-file /dev/null >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi
step=0
shot() {  # shot NAME: the game window (or the launcher) as it is now
  step=$((step + 1))
  last="$shots/$(printf %02d "$step")-$1.png"
  import -silent -window "$window" "$last"
}
# The colour at a point of the last shot, as 0..255 values "r g b".
pixel() {
  convert "$last" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}
# The spread of the grey levels of a part of the last shot (0 for a flat colour).
spread() {  # spread W H X Y
  convert "$last" -crop "$1x$2+$3+$4" +repage -colorspace gray -format "%[fx:standard_deviation]" info:
}
# How many pixels of a part differ between two shots.
changed() {  # changed A B W H X Y
  compare -metric AE -crop "$3x$4+$5+$6" "$1" "$2" null: 2>&1 || true
}
is_white() { read -r r g b <<<"$(pixel "$@")"; [ "$r" -gt 240 ] && [ "$g" -gt 240 ] && [ "$b" -gt 240 ]; }
is_black() { read -r r g b <<<"$(pixel "$@")"; [ "$r" -lt 16 ] && [ "$g" -lt 16 ] && [ "$b" -lt 16 ]; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# Game pixels to window pixels: the 800 x 600 frame is scaled to fit with its aspect kept.
map_game() {
  read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { sub("x", " ", $2); print $2 }')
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
click_at() { point_at "$1" "$2"; xdotool mousedown 1; sleep 0.25; xdotool mouseup 1; }
key() { xdotool key --delay 80 "$@"; }
hold_key() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
# Takes shots until the check holds (software OpenGL at full-screen size is slow: screens take
# their time).
wait_for() {  # wait_for NAME CHECK...
  local name=$1; shift
  for _ in $(seq 40); do
    shot "$name"
    "$@" && return 0
    rm -f "$last"; step=$((step - 1))
    sleep 0.25
  done
  shot "$name"
  return 1
}
has_icon() { [[ "$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | head -n1)" == *"Icon ("* ]]; }
menu_ready() { is_white $(map_game 20 20) && above "$(spread 100 90 350 432)" 0.1; }
wait_window() {  # wait_window NAME: the id of the visible window with this name
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  fail "no window \"$1\""
}

# The game ends by itself with code 0.
finish_quietly() {
  status=0
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not quit"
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
has_icon || fail "the launcher has no icon"
sleep 0.5
shot launcher
# The launcher is laid out in dialog units of its font: 240 x (19 + 95) units, then 41 pixels.
read -r lw lh < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { sub("x", " ", $2); print $2 }')
units() { awk -v w="$lw" -v h="$lh" -v x="$1" -v y="$2" 'BEGIN { printf "%d %d\n", x * w / 240, y * (h - 41) / 114 }'; }
[ "$lw" -ge 360 ] && [ "$lh" -ge 226 ] || fail "launcher is only ${lw}x$lh"
read -r px py < <(units 10 10)
above "$(spread 131 120 "$px" "$py")" 0.05 || fail "launcher picture missing"
read -r r g b <<<"$(pixel $(units 190 119))"
[ "$r" -gt 200 ] && [ "$b" -lt 120 ] || fail "Play is not the lit default button ($r $g $b)"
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
  for _ in $(seq 50); do [ -s "$folder/opened" ] && break; sleep 0.1; done
  [ "$(cat "$folder/opened" 2>/dev/null)" = "$folder/data/help/index.html" ] ||
    fail "Help did not open the help page ($(cat "$folder/opened" 2>/dev/null))"
  [ -f "$folder/data/help/index.html" ] || fail "no help page in the data folder"
  key shift+Tab
fi
key Return

# Driver notice (software OpenGL here): the page in the top-left 640 x 480, black beside it.
wait_window Quorvex
has_icon || fail "the game window has no icon"
xdotool mousemove --window "$window" 5 5
sleep 1.5
shot driver-notice
above "$(spread 600 440 20 20)" 0.05 || fail "driver notice page missing"
is_black $(map_game 720 560) || fail "outside the notice page is not black"
if [ "$mode" = driverhelp ]; then
  click_at 560 420
  finish_quietly
  # The opener runs on its own: it may still be starting when the game has ended.
  for _ in $(seq 50); do [ -s "$folder/opened" ] && break; sleep 0.1; done
  [ "$(cat "$folder/opened" 2>/dev/null)" = "https://$QUORVEX_PUBLISHER_HOST/download.php?name=nodriver" ] ||
    fail "the driver help page was not opened ($(cat "$folder/opened" 2>/dev/null))"
  [ ! -e "$folder/preferences.raw" ] || fail "leaving for the driver help wrote the preferences"
  echo "play-through ($mode) passed; screenshots in $shots"
  exit 0
fi
click_at 400 420  # play anyway
sleep 0.3
point_at 100 100

# Main menu: the white page with its items.
wait_for main-menu menu_ready || fail "no main menu with its items"
if [ "$mode" = sigterm ]; then
  kill -TERM "$game_pid"
  finish_and_check_settings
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
  options_ready() { read -r r g b <<<"$(game_pixel 760 560)"; [ "$r" -lt 150 ] && [ "$b" -gt $((r + 30)) ]; }
  wait_for options options_ready || fail "options page missing"
  sleep 1
  click_at 351 268
  sleep 0.3
  click_at 700 550
  wait_for back-in-menu menu_ready || fail "Back did not return to the main menu"
  point_at 400 445
  click_at 400 445  # Play
else
  key Return
fi

# Route map: the routes not chosen are blacked out.
route_ready() { above "$(spread 780 480 10 10)" 0.1 && is_black $(map_game 410 534); }
wait_for route-map route_ready || fail "no route map with route 2 blacked out"
if [ "$mode" = fullscreen ]; then
  click_at 100 300  # route 1, the left third
else
  key Return
fi

# A few seconds of play: the background scrolls.
sleep 3
shot play-1
sleep 0.5
shot play-2
[ "$(changed "$shots/$(printf %02d $((step - 1)))-play-1.png" "$last" 800 500 0 100)" -gt 100 ] ||
  fail "the game does not move"

# Pause: the frame stands still; P again goes on.
key p
sleep 0.5
shot paused-1
paused_first=$last
sleep 0.5
shot paused-2
[ "$(changed "$paused_first" "$last" 800 500 0 100)" -lt 50 ] || fail "the pause does not hold the frame"
key p
sleep 1
shot resumed-1
resumed_first=$last
sleep 0.5
shot resumed-2
[ "$(changed "$resumed_first" "$last" 800 500 0 100)" -gt 100 ] || fail "the game did not resume"

# Escape gives up the ship: it bursts for a while, then the game-over picture settles over the
# still frame.
hold_key Escape 0.15
over=
for _ in $(seq 30); do
  sleep 0.5
  shot game-over-1
  over_first=$last
  sleep 0.5
  shot game-over-2
  if [ "$(changed "$over_first" "$last" 800 450 0 100)" -lt 50 ] &&
     [ "$(changed "$resumed_first" "$last" 800 450 0 100)" -gt 1000 ]; then
    over=1
    break
  fi
  rm -f "$over_first" "$last"; step=$((step - 2))
done
[ -n "$over" ] || fail "no still game-over screen"
hold_key Escape 0.15

# Back in the main menu, then Quit.
wait_for main-menu-again menu_ready || fail "not back in the main menu"
if [ "$mode" = fullscreen ]; then
  point_at 400 508
  click_at 400 508
else
  key Up
  sleep 0.2
  key Return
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

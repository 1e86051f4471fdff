#!/usr/bin/env bash
# Starts an installed game as a player does, through its link in PREFIX/games, with a home of its
# own, on the X server in DISPLAY: the launcher (with its picture and icon, found beside the real
# executable), Play, the driver notice, the main menu, then SIGTERM, which ends the game like the
# close box. The settings and best scores must land in the home's data folder, and nothing in the
# installed tree or the working folder may change.
#
#   installed-game.sh PREFIX SHOTS_DIR
set -euo pipefail
prefix=$1 shots=$2
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY"; exit 1; }

home=$(mktemp -d)
work=$(mktemp -d)
game_pid=
wm_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  rm -rf "$home" "$work"
}
trap cleanup EXIT
rm -rf "$shots"
mkdir -p "$shots"
fail() { echo "FAIL: $*"; [ -f "$shots/game.log" ] && cat "$shots/game.log"; exit 1; }

# Every entry of the tree with its kind, size and modification time.
snapshot() { find "$prefix" -printf '%P %y %s %T@\n' | sort; }
tree_before=$(snapshot)

if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  openbox --config-file /dev/null >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi

step=0
shot() {
  step=$((step + 1))
  last="$shots/$(printf %02d "$step")-$1.png"
  import -silent -window "$window" "$last"
}
pixel() {
  convert "$last" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}
spread() {  # spread W H X Y: the spread of the grey levels there (0 for a flat colour)
  convert "$last" -crop "$1x$2+$3+$4" +repage -colorspace gray -format "%[fx:standard_deviation]" info:
}
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
# The main menu's deep violet page (26, 16, 38).
is_menu_page() { read -r r g b <<<"$(pixel "$@")"; [ "$r" -lt 40 ] && [ "$g" -lt 30 ] && [ "$b" -gt "$g" ] && [ "$b" -lt 56 ]; }
wait_window() {
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before showing \"$1\""
    sleep 0.1
  done
  fail "no window \"$1\""
}
# The game's window shows the 800 x 600 frame unscaled.
click_at() {
  xdotool mousemove --window "$window" $(($1 - 1)) "$2"
  xdotool mousemove_relative -- 1 0
  sleep 0.3
  xdotool mousedown 1; sleep 0.25; xdotool mouseup 1
}
menu_ready() { is_menu_page 20 20 && above "$(spread 100 90 350 432)" 0.1; }

cd "$work"
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$home" "$prefix/games/quorvex" >"$shots/game.log" 2>&1 &
game_pid=$!

wait_window "Welcome to Quorvex !"
[[ "$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | head -n1)" == *"Icon ("* ]] || fail "the launcher has no icon"
sleep 0.5
shot launcher
read -r lw lh < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { sub("x", " ", $2); print $2 }')
# The picture fills the left part of the launcher, 10 dialog units in.
above "$(spread $((lw / 3)) $((lh / 2)) $((lw / 24)) $((lh / 12)))" 0.05 || fail "the launcher's picture is missing"
xdotool mousemove --window "$window" $((lw / 2)) $((lh / 4))
xdotool key --delay 80 Return

wait_window Quorvex
sleep 1.5
shot driver-notice
above "$(spread 600 440 20 20)" 0.05 || fail "the driver notice page is missing"
click_at 400 420  # play anyway
ready=
for _ in $(seq 40); do
  shot main-menu
  if menu_ready; then ready=1; break; fi
  rm -f "$last"; step=$((step - 1))
  sleep 0.25
done
[ -n "$ready" ] || fail "no main menu"

kill -TERM "$game_pid"
status=0
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on SIGTERM"
wait "$game_pid" || status=$?
game_pid=
[ "$status" = 0 ] || fail "exit code $status"

user="$home/.local/share/quorvex"
[ "$(stat -c %s "$user/preferences.raw" 2>/dev/null)" = 44 ] || fail "no 44-byte preferences.raw in $user"
[ "$(od -An -tu1 "$user/data/fullscreen.stt" 2>/dev/null | tr -d ' ')" = 1 ] || fail "no window setting in $user/data"
[ "$(od -An -tu1 "$user/data/gamepad.stt" 2>/dev/null | tr -d ' ')" = 0 ] || fail "no gamepad setting in $user/data"
[ "$(snapshot)" = "$tree_before" ] || fail "the game changed its installed tree: $(diff <(echo "$tree_before") <(snapshot))"
[ -z "$(ls -A "$work")" ] || fail "the game wrote into its working folder: $(ls -A "$work")"
echo "installed game passed; screenshots in $shots"

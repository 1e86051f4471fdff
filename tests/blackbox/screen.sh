# Sourced by the black-box scripts: waiting, the window manager, the game's window, its shots and
# their pixels. The script sets `shots` (the folder for shots), `wm_pid` (empty at first),
# `patience` (how long any one wait may take, in seconds) and `fail` before it calls these.

# Runs the check until it holds or patience runs out.
eventually() {  # eventually CHECK...
  local until=$((SECONDS + patience))
  until "$@"; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.1
  done
}

# Players have a window manager: it is what turns a window into a full-screen one, and gives a
# new window the focus. One that has gone leaves its check window's id behind on the root: only a
# check window that exists counts.
wm_running() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
  [[ "$check" == *"window id # "* ]] && xprop -id "${check##* }" _NET_WM_NAME >/dev/null 2>&1
}
# The server may still be busy with the previous test's clients going away: a window manager that
# could not connect is started again.
wm_started() {
  if [ -z "$wm_pid" ] || ! kill -0 "$wm_pid" 2>/dev/null; then
    openbox --config-file /dev/null >>"$shots/openbox.log" 2>&1 &
    wm_pid=$!
    sleep 0.5
  fi
  wm_running
}
start_window_manager() {
  wm_running || eventually wm_started || fail "the window manager did not start"
}

find_window() {  # find_window NAME: sets `window` to the visible window with this name
  window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
  [ -n "$window" ]
}
# Keys go to the window that has the focus: the new window must have it first.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }

step=0
shot() {  # shot NAME: the window as it is now, into `last`
  step=$((step + 1))
  last="$shots/$(printf %02d "$step")-$1.png"
  timeout 20 import -silent -window "$window" "$last" 2>/dev/null
}
# Takes shots until the check holds on one.
wait_for() {  # wait_for NAME CHECK...
  local name=$1; shift
  local until=$((SECONDS + patience))
  while true; do
    if shot "$name" && "$@"; then return 0; fi
    rm -f "$last"; step=$((step - 1))
    [ "$SECONDS" -lt "$until" ] || { shot "$name" || true; return 1; }
    sleep 0.25
  done
}

# The colour at a point of the last shot, as 0..255 values "r g b".
pixel() {  # pixel X Y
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
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
# The main menu's deep violet page (26, 16, 38).
is_menu_page() { read -r r g b <<<"$(pixel "$@")"; [ "$r" -lt 40 ] && [ "$g" -lt 30 ] && [ "$b" -gt "$g" ] && [ "$b" -lt 56 ]; }
is_black() { read -r r g b <<<"$(pixel "$@")"; [ "$r" -lt 16 ] && [ "$g" -lt 16 ] && [ "$b" -lt 16 ]; }
# The options' knobs are a warm light (255, 219, 102).
is_knob() { read -r r g b <<<"$(pixel "$@")"; [ "$r" -gt 225 ] && [ "$g" -gt 180 ] && [ "$b" -lt 150 ]; }

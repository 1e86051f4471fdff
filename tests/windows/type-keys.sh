#!/usr/bin/env bash
# Types every engine key code (but Clear) in code order into the window of `win32_checks --keys`,
# started under Wine on the X server in DISPLAY, and says what the check found.
#   type-keys.sh WIN32_CHECKS_EXE
# Modifiers and the keypad go by X key code: by name, xdotool would press Shift_L before Shift_R,
# Control_L before Control_R, and NumLock around every keypad digit.
set -euo pipefail
output=$(mktemp)
trap 'rm -f "$output"' EXIT
timeout 120 wine "$1" --keys >"$output" 2>&1 &
checks=$!
window=
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Quorvex keys$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "no window to type into"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 0.5
xdotool key --delay 60 Left Up Down Right space 50 62 Return 105 37 \
  F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 BackSpace Tab Escape \
  a b c d e f g h i j k l m n o p q r s t u v w x y z 0 1 2 3 4 5 6 7 8 9 \
  90 87 88 89 83 84 85 79 80 81 63 86 82 91 106 64 133 134 77 78 \
  semicolon equal comma minus period slash grave bracketleft backslash bracketright apostrophe
code=0
wait "$checks" || code=$?
tr -d '\r' <"$output"
exit "$code"

#!/usr/bin/env bash
# A machine without a sound card: the game says so in one line, and OpenAL and ALSA keep their
# complaints to themselves unless the player asked for OpenAL's log.
#   no-sound-device.sh PROGRAM
set -euo pipefail
program=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# ALSA with a configuration that has no default device: it fails as without a card, loudly.
: >"$folder/asound.conf"
export ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH="$folder/asound.conf"
unset ALSOFT_LOGLEVEL

"$program" >"$folder/out" 2>&1
expected="no sound device: playing without sound"
[ "$(cat "$folder/out")" = "$expected" ] || { echo "FAIL: printed:"; cat "$folder/out"; exit 1; }

# The player's own log level lets OpenAL speak.
ALSOFT_LOGLEVEL=1 "$program" >"$folder/out" 2>&1
grep -q "^AL lib: (EE)" "$folder/out" || { echo "FAIL: OpenAL kept quiet at the player's log level:"; cat "$folder/out"; exit 1; }
[ "$(grep -c "^$expected\$" "$folder/out")" = 1 ] || { echo "FAIL: the line is not there once:"; cat "$folder/out"; exit 1; }
echo "no-sound-device passed"

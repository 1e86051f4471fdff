#!/usr/bin/env bash
# Runs the validator of an installed desktop file, AppStream file or manual page, and fails on
# anything it reports that is not plainly fine.
#
#   validate.sh desktop|appstream|manual FILE
set -uo pipefail
kind=$1 file=$2
report=
[ -f "$file" ] || { echo "FAIL: no $file"; exit 1; }
case $kind in
  # It exits 0 on warnings and hints: any output counts.
  desktop) report=$(desktop-file-validate "$file" 2>&1) ;;
  # It fails on warnings and errors; pedantic remarks are printed only.
  appstream) appstreamcli validate --no-net --pedantic --no-color "$file" 2>&1 || report="appstreamcli failed" ;;
  # man's warnings come from troff (undefined macros, unclosed fonts) and tbl (tables too wide);
  # lexgrog parses the NAME section as whatis and apropos will.
  manual) report=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null; lexgrog "$file" >/dev/null 2>&1 || echo "lexgrog cannot read the NAME section") ;;
  *) echo "unknown kind $kind"; exit 2 ;;
esac
if [ -n "$report" ]; then
  echo "$report"
  echo "FAIL: $kind file $file"
  exit 1
fi
echo "$kind file $file is valid"

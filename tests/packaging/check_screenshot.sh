#!/bin/sh
# Takes the README's screenshot again with scripts/screenshot, from the program built here,
# and checks that the picture comes out as a small PNG of the committed picture's size: a
# window that now measures otherwise needs its picture taken again.
# Usage: check_screenshot.sh SOURCE_FOLDER PROGRAM WORK_FOLDER
set -eu
source=$1
program=$2
work=$3

rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

committed=$source/packaging/screenshots/pru.png
PRU=$program bash "$source/scripts/screenshot" "$work/pru.png" >"$work/screenshot.log" 2>&1 ||
  { cat "$work/screenshot.log"; fail "scripts/screenshot"; }
# size PNG: its width and height, from the header.
size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" \
    $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}
head -c 8 "$work/pru.png" | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' || fail "not a PNG"
taken=$(size "$work/pru.png")
[ "$taken" = "$(size "$committed")" ] ||
  fail "the window measures $taken now, its picture $(size "$committed"): run scripts/screenshot"
bytes=$(wc -c <"$work/pru.png")
[ "$bytes" -le 65536 ] || fail "the picture takes $bytes bytes"

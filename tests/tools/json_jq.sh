#!/bin/sh
# The README's jq examples, and the round trip through jq, whose numbers are doubles spelled
# its own way: to-json | jq | from-json gives the text that format writes.
# Usage: json_jq.sh PROPTEXT CASES EXAMPLES WORK
set -eu
proptext=$1
cases=$2
examples=$3
work=$4
mkdir -p "$work"
cd "$work"
fail() {
  echo "$*" >&2
  exit 1
}

# Every caption.
"$proptext" to-json "$cases/every_kind.txt" |
  jq -r '.. | objects | select(.path? == "Caption") | .value' >captions.txt
printf 'Pru\nx\nGuardar\nPanel\n' | cmp - captions.txt || fail "captions: $(cat captions.txt)"

# One font height changed.
"$proptext" to-json "$examples/window.txt" >window.json
jq '(.properties[] | select(.path == "Font.Height") | .value) = -13' window.json >changed.json
"$proptext" from-json changed.json >changed.txt
grep -q '^  Font.Height = -13' changed.txt || fail "the font height did not change"
"$proptext" diff "$examples/window.txt" changed.txt >diff.txt || true
[ "$(cat diff.txt)" = "Pru.Font.Height: -11 -> -13" ] || fail "diff: $(cat diff.txt)"

# Through jq unchanged.
for f in "$cases/every_kind.txt" "$examples/window.txt" "$cases/untidy.txt"; do
  "$proptext" to-json "$f" | jq . >through.json
  "$proptext" from-json through.json >through.txt
  "$proptext" format "$f" | cmp - through.txt || fail "through jq: $f"
done
echo ok

#!/bin/sh
# format -i rewrites the files that are not in the writer's layout, whole, keeping their mode,
# and leaves the others alone; a file it may not replace is a fault that changes nothing.
# Usage: format_in_place.sh PROPTEXT CASES_FOLDER WORK_FOLDER
set -eu
proptext=$1
cases=$2
work=$3
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
cp "$cases/untidy.txt" "$work/untidy.txt"
cp "$cases/untidy.expected" "$work/tidy.txt"
chmod 640 "$work/untidy.txt"
touch -d '2001-01-01 00:00' "$work/tidy.txt"
"$proptext" format -i "$work/untidy.txt" "$work/tidy.txt" || fail "format -i exits $?"
cmp "$work/untidy.txt" "$cases/untidy.expected" || fail "the untidy file is not rewritten"
[ "$(stat -c %a "$work/untidy.txt")" = 640 ] || fail "the mode became $(stat -c %a "$work/untidy.txt")"
[ "$(stat -c %Y "$work/tidy.txt")" = "$(date -d '2001-01-01 00:00' +%s)" ] ||
  fail "a file already in the layout was written"
[ "$(ls "$work" | wc -l)" -eq 2 ] || fail "files left behind: $(ls "$work")"

# A file that ends in an empty line, as the program saves it, keeps that line.
{ cat "$cases/untidy.txt"; printf '\r\n'; } >"$work/saved.txt"
"$proptext" format -i "$work/saved.txt" || fail "format -i exits $?"
{ cat "$cases/untidy.expected"; printf '\r\n'; } | cmp -s - "$work/saved.txt" ||
  fail "the empty line at the end is not kept"
rm "$work/saved.txt"

# A file that nobody may write, and one with a fault: each named, neither changed.
cp "$cases/untidy.txt" "$work/locked.txt"
chmod 444 "$work/locked.txt"
cp "$cases/missing_equals.txt" "$work/fault.txt"
status=0
"$proptext" format --in-place "$work/locked.txt" "$work/fault.txt" 2>"$work/stderr" || status=$?
[ "$status" -eq 1 ] || fail "a file that cannot be replaced exits $status"
cmp "$work/locked.txt" "$cases/untidy.txt" || fail "the read-only file changed"
cmp "$work/fault.txt" "$cases/missing_equals.txt" || fail "the file with a fault changed"
printf '%s\n' "$work/locked.txt: Cannot create file $work/locked.txt" \
  "$work/fault.txt:4: ''='' expected on line 4" | cmp -s - "$work/stderr" ||
  fail "the faults read: $(cat "$work/stderr")"

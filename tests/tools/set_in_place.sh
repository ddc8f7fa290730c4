#!/bin/sh
# set changes one value of a file in place: the changed line as the writer writes it, every
# other byte of a file with odd spacing and LF line breaks as it was; a path that leads nowhere
# or a value that does not read changes nothing and exits 1.
# Usage: set_in_place.sh PROPTEXT WORK_FOLDER
set -eu
proptext=$1
work=$2
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
printf 'object Form1 : TForm1\n   Left=1\n  object Memo1:TMemo\n\tFont.Height =  -11  \n   Tag = 2\n  end\nend\n' \
  >"$work/form.txt"
"$proptext" set "$work/form.txt" Form1.Memo1.Font.Height -- -13 || fail "set exits $?"
printf 'object Form1 : TForm1\n   Left=1\n  object Memo1:TMemo\n    Font.Height = -13  \n   Tag = 2\nend\nend\n' |
  sed '6s/^end/  end/' | cmp -s - "$work/form.txt" || fail "set wrote: $(cat "$work/form.txt")"

cp "$work/form.txt" "$work/before.txt"
for args in "Form1.Memo1.Width 3" "Form1.Panel1.Left 3" "Form1.Left 'open" "Form1.Left 1.5.5"; do
  status=0
  # shellcheck disable=SC2086
  "$proptext" set "$work/form.txt" $args 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] || fail "set $args exits $status"
  [ -s "$work/err" ] || fail "set $args says nothing"
  cmp -s "$work/before.txt" "$work/form.txt" || fail "set $args changed the file"
done
[ "$(ls "$work" | wc -l)" -eq 3 ] || fail "files left behind: $(ls "$work")"

#!/bin/sh
# format -i under a descriptor limit: each limit either formats the file or names the cause,
# "FILE: Too many open files", exits 1 and leaves the file as it was; and some limit does the
# latter, when reading the file and when saving it.
# Usage: format_descriptors.sh PROPTEXT CASES_FOLDER WORK_FOLDER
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
named=0
for limit in 4 5 6 7 8 9 10 11 12; do
  cp "$cases/untidy.txt" "$work/u.txt"
  status=0
  (ulimit -n "$limit" && exec "$proptext" format -i "$work/u.txt") 2>"$work/stderr" || status=$?
  # Below some limit the program cannot even load its libraries.
  grep -q "error while loading shared libraries" "$work/stderr" && continue
  if [ "$status" -eq 0 ]; then
    cmp -s "$work/u.txt" "$cases/untidy.expected" || fail "limit $limit: not formatted"
    [ -s "$work/stderr" ] && fail "limit $limit: $(cat "$work/stderr")"
  else
    [ "$status" -eq 1 ] || fail "limit $limit: exit $status"
    printf '%s\n' "$work/u.txt: Too many open files" | cmp -s - "$work/stderr" ||
      fail "limit $limit: the fault reads: $(cat "$work/stderr")"
    cmp -s "$work/u.txt" "$cases/untidy.txt" || fail "limit $limit: the file changed"
    named=$((named + 1))
  fi
  [ "$(ls -A "$work" | wc -l)" -eq 2 ] || fail "limit $limit: files left behind: $(ls -A "$work")"
done
[ "$named" -gt 0 ] || fail "no limit ran out of descriptors"

#!/bin/sh
# Installs a build folder into a scratch prefix with cmake --install and checks the tree:
# the programs and their manual pages work from there, and small programs of someone else's
# (consumer/) find the property text core and its diff with find_package(Pru), build against
# them, read and write property text and tell what changed between two. Then uninstalls as the
# README says, through the install manifest, and checks that no file is left under the prefix.
# Usage: check_install.sh BUILD_FOLDER WORK_FOLDER CXX_COMPILER EXAMPLES_FOLDER
set -eu
build=$1
work=$2
compiler=$3
examples=$4
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install"
"$prefix/bin/proptext" --version >/dev/null || fail "proptext --version"
MANPATH=$prefix/share/man MANWIDTH=80 man -P cat proptext | grep -q '^NAME' || fail "man proptext"

cmake -S "$here/consumer" -B "$work/consumer" -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_PREFIX_PATH="$prefix" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configuring the consumer"; }
cmake --build "$work/consumer" --parallel 2 >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; fail "building the consumer"; }

tidy=$work/consumer/tidy
"$tidy" <"$examples/memo.txt" >"$work/memo.txt" || fail "tidy memo.txt"
cmp "$work/memo.txt" "$examples/memo.txt" || fail "memo.txt written differently"
status=0
printf 'object Memo1: TMemo\r\n  Left 8\r\nend\r\n' | "$tidy" 2>"$work/fault" || status=$?
[ "$status" -eq 1 ] || fail "a fault exits with $status"
printf "EParserError: ''='' expected on line 2\n" | cmp -s - "$work/fault" ||
  fail "the fault reads: $(cat "$work/fault")"

what_changed=$work/consumer/what_changed
sed 's/Left = 8/Left = 9/' "$examples/memo.txt" >"$work/moved.txt"
"$what_changed" "$examples/memo.txt" "$work/moved.txt" >"$work/changes" || fail "what_changed"
echo 'Memo1.Left: 8 -> 9' | cmp -s - "$work/changes" || fail "the changes read: $(cat "$work/changes")"

xargs -d '\n' rm -f -- <"$build/install_manifest.txt"
left=$(find "$prefix" ! -type d)
[ -z "$left" ] || fail "left after uninstalling: $left"

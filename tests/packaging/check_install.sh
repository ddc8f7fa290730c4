#!/bin/sh
# Installs a build folder into a scratch prefix with cmake --install and checks the tree:
# the programs and their manual pages work from there, and small programs of someone else's
# (consumer/) find the property text core and its diff with find_package(Pru), build against
# them, read and write property text and tell what changed between two. Then the library
# alone (--component development): only its API headers, the CMake package (which refuses
# another major version) and pkg-config's file; the consumer programs built against it with
# find_package and with pkg-config, and each one's output checked. Then uninstalls as the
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

# The library alone: its headers, the static libraries, the CMake package, pkg-config's file.
dev=$work/dev
cmake --install "$build" --prefix "$dev" --component development >"$work/install-dev.log" ||
  fail "cmake --install --component development"
(cd "$dev" && find . -type f | sed 's|^\./||; s|/lib/[a-z0-9_-]*-linux-gnu/|/lib/|' | sort) \
  >"$work/dev-files"
[ -z "$(grep -v '^include/pru/\|^lib/' "$work/dev-files")" ] ||
  fail "the development component installs more: $(grep -v '^include/pru/\|^lib/' "$work/dev-files")"
headers=$(grep -c '^include/' "$work/dev-files")
[ "$headers" -le 15 ] || fail "$headers headers installed"
for file in include/pru/proptext.h include/pru/proptext/version.h; do
  grep -qx "$file" "$work/dev-files" || fail "$file is not installed"
done
grep -q 'pkgconfig/pru-proptext.pc$' "$work/dev-files" || fail "no pru-proptext.pc"

# The package refuses another major version, the one asked for as well as the one found.
mkdir -p "$work/major"
printf 'cmake_minimum_required(VERSION 3.25)\nproject(Major LANGUAGES CXX)\nfind_package(Pru ${MAJOR} REQUIRED)\n' \
  >"$work/major/CMakeLists.txt"
refused() {
  ! cmake -S "$work/major" -B "$work/major/$1" -DMAJOR="$2" -DCMAKE_PREFIX_PATH="$3" \
    >"$work/major-$1.log" 2>&1 && grep -q "considered but not accepted" "$work/major-$1.log"
}
refused asks-newer 99 "$dev" || fail "find_package(Pru 99) accepts the version installed"
package_dir=$(dirname "$(find "$dev" -name PruConfigVersion.cmake)")
mkdir -p "$work/newer/lib/cmake"
cp -r "$package_dir" "$work/newer/lib/cmake/Pru"
# The same package as the next major version would install it.
version_file=$work/newer/lib/cmake/Pru/PruConfigVersion.cmake
version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$version_file")
major=${version%%.*}
sed -i "s/\"$version\"/\"$((major + 1)).0.0\"/g" "$version_file"
refused finds-newer "$major" "$work/newer" ||
  fail "find_package(Pru $major) accepts version $((major + 1))"
refused finds-same "$major" "$dev" && fail "find_package(Pru $major) refuses version $version"

# The consumers on the library alone: with find_package, and with pkg-config.
cmake -S "$here/consumer" -B "$work/with-cmake" -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_PREFIX_PATH="$dev" >"$work/configure-dev.log" 2>&1 ||
  { cat "$work/configure-dev.log"; fail "configuring the consumer on the library alone"; }
cmake --build "$work/with-cmake" --parallel 2 >"$work/build-dev.log" 2>&1 ||
  { cat "$work/build-dev.log"; fail "building the consumer on the library alone"; }
mkdir -p "$work/with-pkg-config"
pc=$(dirname "$(find "$dev" -name pru-proptext.pc)")
for program in tidy what_changed captions set_value merge3; do
  # shellcheck disable=SC2046
  "$compiler" -std=c++20 -o "$work/with-pkg-config/$program" "$here/consumer/$program.cpp" \
    $(PKG_CONFIG_PATH=$pc pkg-config --cflags --libs pru-proptext) 2>"$work/pkg-config.log" ||
    { cat "$work/pkg-config.log"; fail "building $program with pkg-config"; }
done

form='object Form1: TForm1
  Caption = '"'"'Grabaci'"'"'#243'"'"'n'"'"'
  object Memo1:   TMemo
     Left=8
	Font.Height =   -11
    Lines.Strings = (
      '"'"'one'"'"')
  end
  object Button1: TButton
    Caption = '"'"'OK'"'"'
  end
end
'
for built in "$work/with-cmake" "$work/with-pkg-config"; do
  "$built/tidy" <"$examples/memo.txt" | cmp -s - "$examples/memo.txt" || fail "$built/tidy"
  "$built/what_changed" "$examples/memo.txt" "$work/moved.txt" | cmp -s - "$work/changes" ||
    fail "$built/what_changed"

  printf '%s' "$form" >"$work/form.txt"
  "$built/captions" "$work/form.txt" >"$work/captions" || fail "$built/captions"
  printf 'Form1: Grabaci\303\263n\nButton1: OK\n' | cmp -s - "$work/captions" ||
    fail "$built/captions printed: $(cat "$work/captions")"

  # The one line changed, as the writer writes it; every other byte of the LF file kept.
  "$built/set_value" "$work/form.txt" Form1.Memo1.Font.Height -13 || fail "$built/set_value"
  printf '%s' "$form" | sed 's/^\tFont.Height =   -11$/    Font.Height = -13/' |
    cmp - "$work/form.txt" || fail "$built/set_value wrote: $(cat "$work/form.txt")"

  sed 's/Left=8/Left=9/' "$work/form.txt" >"$work/ours.txt"
  sed 's/Left=8/Left=7/' "$work/form.txt" >"$work/theirs.txt"
  sed 's/-13/-15/' "$work/form.txt" >"$work/clean.txt"
  "$built/merge3" "$work/form.txt" "$work/clean.txt" "$work/ours.txt" >"$work/merged" ||
    fail "$built/merge3 found a conflict in a clean merge"
  grep -q 'Left = 9' "$work/merged" && grep -q 'Font.Height = -15' "$work/merged" ||
    fail "$built/merge3 merged: $(cat "$work/merged")"
  status=0
  "$built/merge3" "$work/form.txt" "$work/ours.txt" "$work/theirs.txt" >/dev/null \
    2>"$work/conflicts" || status=$?
  [ "$status" -eq 1 ] || fail "$built/merge3 exits $status on a conflict"
  echo 'conflict: Form1.Memo1.Left: changed on both sides' | cmp -s - "$work/conflicts" ||
    fail "$built/merge3 reported: $(cat "$work/conflicts")"
done
rm -rf "$dev" "$work/newer"

xargs -d '\n' rm -f -- <"$build/install_manifest.txt"
left=$(find "$prefix" ! -type d)
[ -z "$left" ] || fail "left after uninstalling: $left"

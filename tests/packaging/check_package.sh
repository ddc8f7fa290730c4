#!/bin/sh
# Builds the Debian package from a build folder, unpacks it into a scratch root and checks
# it as a user would meet it: the programs run from there (the window's file saved by the
# packaged pru-script is the packaged example, byte for byte), the manual pages open and
# name example files that are there, the copyright file gives the licence of LICENSE in
# Debian's machine-readable form, the AppStream data names the licences and a screenshot of
# the repository, and desktop-file-validate, appstreamcli and lintian report no error. The
# library's package pru-dev holds the library alone, which a consumer program builds against,
# and lintian reports no error on it either.
# Usage: check_package.sh BUILD_FOLDER WORK_FOLDER SOURCE_FOLDER
set -eu
build=$1
work=$2
source=$3

rm -rf "$work"
mkdir -p "$work/root" "$work/run"
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/pru_*.deb)
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no dependency on Qt computed"
dpkg-deb -f "$deb" Recommends | grep -q 'qt6-translations-l10n' || fail "Qt's translations not recommended"
dpkg -x "$deb" "$work/root"
usr=$work/root/usr

for program in pru proptext pru-script; do
  version=$("$usr/bin/$program" --version) || fail "$program --version"
  case $version in
    "$program (Pru) "[0-9]*) ;;
    *) fail "$program --version printed: $version" ;;
  esac
done

cd "$work/run"
printf 'answer file window.txt\nclick Button3\n' | "$usr/bin/pru-script" >out ||
  fail "pru-script"
printf 'dialog save\n' | cmp -s - out || fail "pru-script printed: $(cat out)"
cmp window.txt "$usr/share/doc/pru/examples/window.txt" || fail "the saved window differs"
"$usr/bin/proptext" check window.txt || fail "proptext check"

for page in pru proptext pru-script; do
  MANPATH=$usr/share/man MANWIDTH=80 man -P cat "$page" 2>&1 | grep -q "^NAME" ||
    fail "man $page"
done

# `man pru` names the examples' folder, and what it names is there.
examples=$(MANPATH=$usr/share/man MANWIDTH=200 man -P cat pru 2>/dev/null |
  grep -o '/usr/share/doc/pru/examples/[a-z.]*' | sort -u)
[ -n "$examples" ] || fail "man pru names no example file"
for file in $examples; do
  [ -f "$work/root$file" ] || fail "man pru names $file, which the package lacks"
done

# The copyright file: machine-readable, MIT, and the licence's text as LICENSE has it.
copyright=$usr/share/doc/pru/copyright
head -n 1 "$copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
holder=$(sed -n 's/^Copyright (c) //p' "$source/LICENSE")
grep -qx "Copyright: $holder" "$copyright" || fail "the copyright file does not name $holder"
# The stand-alone paragraph "License: MIT" holds the text, a line "." for each empty line.
awk 'on { print } previous == "" && $0 == "License: MIT" { on = 1 } { previous = $0 }' \
  "$copyright" | sed 's/^ //; s/^\.$//' >"$work/licence"
[ -s "$work/licence" ] || fail "the copyright file has no paragraph License: MIT"
sed -n '5,$p' "$source/LICENSE" | cmp -s - "$work/licence" ||
  fail "the copyright file's licence differs from LICENSE"

# The AppStream data: the licences, and a screenshot that is a file of the repository.
metainfo=$usr/share/metainfo/io.github.pru.Pru.metainfo.xml
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "no project_license MIT"
grep -q '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" ||
  fail "no metadata_license CC0-1.0"
picture=$(sed -n 's|.*<image type="source"[^>]*>.*/raw/main/\([^<]*\)</image>.*|\1|p' "$metainfo")
[ -n "$picture" ] && [ -f "$source/$picture" ] ||
  fail "the AppStream screenshot names no file of the repository: '$picture'"

desktop-file-validate "$usr"/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr"/share/metainfo/*.xml || fail "appstreamcli validate"
# Only errors count; what else lintian says is shown (less its warning about running as root).
status=0
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian reports errors"

# pru-dev: the headers, the static libraries, the CMake package and pkg-config's file, and
# Debian's files of its own; pru none of the library's.
dev=$(ls "$work"/pru-dev_*.deb)
dpkg-deb -c "$deb" | grep -q '/usr/include/' && fail "pru holds the library's headers"
mkdir -p "$work/dev"
dpkg -x "$dev" "$work/dev"
for file in include/pru/proptext.h lib/cmake/Pru/PruConfig.cmake share/doc/pru-dev/copyright; do
  [ -f "$work/dev/usr/$file" ] || fail "pru-dev lacks /usr/$file"
done
[ -n "$(find "$work/dev/usr/lib" -name pru-proptext.pc)" ] || fail "pru-dev lacks pru-proptext.pc"
cmp -s "$work/dev/usr/share/doc/pru-dev/copyright" "$copyright" || fail "pru-dev's copyright differs"
cmake -S "$source/tests/packaging/consumer" -B "$work/consumer" \
  -DCMAKE_PREFIX_PATH="$work/dev/usr" >"$work/consumer.log" 2>&1 &&
  cmake --build "$work/consumer" --target tidy >>"$work/consumer.log" 2>&1 ||
  { cat "$work/consumer.log"; fail "a consumer on pru-dev"; }
"$work/consumer/tidy" <"$usr/share/doc/pru/examples/memo.txt" |
  cmp -s - "$usr/share/doc/pru/examples/memo.txt" || fail "tidy on pru-dev"
status=0
lintian --fail-on error "$dev" >"$work/lintian-dev.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$work/lintian-dev.log" || true
[ "$status" -eq 0 ] || fail "lintian reports errors on pru-dev"

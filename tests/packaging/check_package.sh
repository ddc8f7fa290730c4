#!/bin/sh
# Builds the Debian package from a build folder, unpacks it into a scratch root and checks
# it as a user would meet it: the programs run from there (the window's file saved by the
# packaged pru-script is the packaged example, byte for byte), the manual pages open, and
# desktop-file-validate, appstreamcli and lintian report no error.
# Usage: check_package.sh BUILD_FOLDER WORK_FOLDER
set -eu
build=$1
work=$2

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

desktop-file-validate "$usr"/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr"/share/metainfo/*.xml || fail "appstreamcli validate"
# Only errors count; what else lintian says is shown (less its warning about running as root).
status=0
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian reports errors"

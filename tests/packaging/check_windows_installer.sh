#!/bin/sh
# Builds the Windows zip and installer from a Windows build folder and checks them as a user
# would meet them, under Wine: the zip holds the programs, the README, the licence and the
# examples, its text files with Windows line ends; the installer, run silently for the current
# user and then for every user, each time into a scratch folder, installs them with a Start
# menu entry and an Apps & features entry, the installed pru.exe answers --version, and the
# uninstaller, started as Apps & features starts it, leaves nothing of them behind: no folder
# that installing created (the scratch folder's parents for the current user), but every
# folder that was there before (for every user, the parent made beforehand).
# Usage: check_windows_installer.sh BUILD_FOLDER WORK_FOLDER VERSION (in a Wine prefix:
# WINEPREFIX, with winemenubuilder off so that no menu entry reaches the Linux desktop)
set -eu
build=$1
work=$2
version=$3

rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G "ZIP;NSIS" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
zip=$work/pru-$version-win64.zip
setup=$work/pru-$version-win64-setup.exe
[ -f "$setup" ] || fail "no installer: $(ls "$work")"

files="LICENSE.txt README.md examples/memo.txt examples/window.txt proptext.exe pru-script.exe pru.exe"
expected=$(for file in $files; do echo "pru-$version-win64/$file"; done)
listed=$(cmake -E tar tf "$zip" | grep -v '/$' | LC_ALL=C sort)
[ "$listed" = "$expected" ] || fail "the zip holds: $listed"
mkdir "$work/unzipped"
(cd "$work/unzipped" && cmake -E tar xf "$zip")
for file in LICENSE.txt README.md examples/memo.txt examples/window.txt; do
  text=$work/unzipped/pru-$version-win64/$file
  # Every line feed follows a carriage return, and there are some.
  grep -q "$(printf '\r')\$" "$text" || fail "$file has no CR LF line ends"
  [ "$(tr -cd '\n' <"$text" | wc -c)" = "$(grep -c "$(printf '\r')\$" "$text")" ] ||
    fail "$file has a line end without CR"
done

key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Pru'
# value ROOT NAME: one value of the uninstall key, or nothing when it is not there.
value() {
  wine reg query "$1\\$key" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
shortcuts() {
  find "$WINEPREFIX/drive_c" -name Pru.lnk
}
[ -z "$(shortcuts)" ] || fail "a Start menu entry is there before installing: $(shortcuts)"

for mode in CurrentUser AllUsers; do
  case $mode in
    CurrentUser) root=HKCU menu="*/users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs" ;;
    *) root=HKLM menu="*/ProgramData/Microsoft/Windows/Start Menu/Programs" ;;
  esac
  [ -z "$(value $root DisplayName)" ] || fail "$mode: Pru is in Apps & features before installing"
  # Two folders deep, as /D=C:\Tools\Pru; for every user, the folder above is there before.
  folder=$work/$mode/Tools/Pru
  [ $mode = CurrentUser ] || mkdir -p "$work/$mode/Tools"
  windows_folder=$(winepath -w "$folder")
  wine "$setup" /S "/$mode" "/D=$windows_folder" || fail "$mode: the installer exits with $?"

  for file in $files Uninstall.exe; do
    [ -f "$folder/$file" ] || fail "$mode: $file is not installed"
  done
  printed=$(wine "$folder/pru.exe" --version 2>/dev/null | tr -d '\r')
  [ "$printed" = "pru (Pru) $version" ] || fail "$mode: the installed pru.exe --version: $printed"

  # The entry of Apps & features.
  for expect in "DisplayName=Pru" "DisplayVersion=$version" "Publisher=The Pru developers" \
    "DisplayIcon=$windows_folder\\pru.exe,0" \
    "UninstallString=\"$windows_folder\\Uninstall.exe\" /$mode"; do
    name=${expect%%=*}
    found=$(value $root "$name")
    [ "$found" = "${expect#*=}" ] || fail "$mode: $root $name is '$found', not '${expect#*=}'"
  done
  case $(value $root EstimatedSize) in
    0x0 | "") fail "$mode: no EstimatedSize" ;;
  esac

  # One Start menu entry, in the mode's own menu, to the installed pru.exe with its icon
  # (the link's flags at offset 20: 0x40, an icon location).
  shortcut=$(shortcuts)
  # shellcheck disable=SC2254 # $menu is a pattern
  case $shortcut in
    $menu/Pru.lnk) ;;
    *) fail "$mode: the Start menu entries: '$shortcut'" ;;
  esac
  flags=$(od -An -tu1 -j20 -N1 "$shortcut" | tr -d ' ')
  [ $((flags & 64)) -ne 0 ] || fail "$mode: the Start menu entry has no icon"
  tr -d '\000' <"$shortcut" | grep -qF "$windows_folder\\pru.exe" ||
    fail "$mode: the Start menu entry does not start the installed pru.exe"

  # The uninstaller copies itself aside and returns at once; the copy does the work.
  wine "$folder/Uninstall.exe" "/$mode" /S || fail "$mode: the uninstaller exits with $?"
  tries=0
  case $mode in
    CurrentUser) created=$work/$mode ;;
    *) created=$folder ;;
  esac
  while [ -e "$created" ] || [ -n "$(value $root DisplayName)" ]; do
    tries=$((tries + 1))
    [ $tries -le 120 ] || fail "$mode: still there a minute after uninstalling: $(ls -AR "$created")"
    sleep 0.5
  done
  [ $mode = CurrentUser ] || [ -d "$work/$mode/Tools" ] ||
    fail "$mode: the uninstaller removed a folder that was there before"
  [ -z "$(shortcuts)" ] || fail "$mode: the Start menu entry is left: $(shortcuts)"
done

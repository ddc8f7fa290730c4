#!/bin/sh
# Runs a script with a Qt pru-script driver in a fresh folder, with a configuration folder of
# its own (XDG_CONFIG_HOME), and checks that the run ended well and left that folder empty.
#
#   leaves_no_settings.sh DRIVER SCRIPT WORK
set -u

if [ $# -ne 3 ]; then
  echo "usage: leaves_no_settings.sh DRIVER SCRIPT WORK" >&2
  exit 2
fi
driver=$1
script=$2
work=$3

rm -rf "$work" && mkdir -p "$work/config" "$work/run" || exit 1
(cd "$work/run" && XDG_CONFIG_HOME="$work/config" exec "$driver" "$script") \
  >"$work/output" 2>&1
code=$?
failed=0
if [ "$code" -ne 0 ]; then
  echo "the script ended with exit code $code:"
  cat "$work/output"
  failed=1
fi
left=$(cd "$work/config" && find . -mindepth 1)
if [ -n "$left" ]; then
  echo "the configuration folder holds:"
  echo "$left"
  failed=1
fi
exit $failed

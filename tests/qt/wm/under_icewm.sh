#!/bin/sh
# Runs the command on the X display of DISPLAY under icewm, a window manager with a task bar,
# once icewm has taken the screen; icewm ends with the command, whose exit code this returns.
# Usage: under_icewm.sh COMMAND [ARGUMENT...]
set -u
config=$(mktemp -d)
# A configuration of its own: nothing of the user's, no start-up programs.
ICEWM_PRIVCFG=$config HOME=$config icewm >/dev/null 2>&1 &
icewm=$!
# The window manager has taken the screen once it names itself on the root window.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  tries=$((tries + 1))
  if [ $tries -gt 100 ]; then
    echo "icewm did not start" >&2
    kill $icewm 2>/dev/null
    rm -rf "$config"
    exit 1
  fi
  sleep 0.1
done
"$@"
code=$?
kill $icewm 2>/dev/null
wait $icewm 2>/dev/null
rm -rf "$config"
exit $code

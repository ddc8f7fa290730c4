#!/bin/sh
# The desktop program started from a terminal without a display, with too few file
# descriptors, then with a display that names no X server: each time one line on standard
# error, nothing on standard output, exit code 1 and no abort. With a script, pru-script-qt asked for the X platform says the same under its own
# name. Usage: pru_without_display.sh PRU PRU-SCRIPT-QT
pru=$1
script_qt=$2
failed=0

# run EXPECTED_STDERR COMMAND...
run() {
  expected=$1
  shift
  out=$("$@" 2>"$work/stderr")
  code=$?
  err=$(cat "$work/stderr")
  if [ "$code" != 1 ] || [ -n "$out" ] || [ "$err" != "$expected" ]; then
    echo "FAILED: $*"
    echo "  exit code $code (expected 1)"
    echo "  standard output: $out"
    echo "  standard error: $err"
    echo "  expected: $expected"
    failed=1
  fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run "pru: cannot open display (DISPLAY and WAYLAND_DISPLAY are not set)" \
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$pru"

# Too few file descriptors left to start Qt, whose threads GLib would end with a trap: said
# before any display is looked for.
run "pru: Too many open files" sh -c 'ulimit -n 6 && exec "$0"' "$pru"

# A display number that no X server on this machine serves.
n=4711
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
run "pru: cannot open display :$n" env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$n" "$pru"

# pru-script-qt plays on the offscreen platform unless told otherwise; told to use X, it has
# a display to open just as pru has.
printf 'click Button1\n' >"$work/script.pru"
run "pru-script: cannot open display (DISPLAY and WAYLAND_DISPLAY are not set; QT_QPA_PLATFORM=xcb)" \
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$script_qt" "$work/script.pru"

exit $failed

#!/bin/sh
# The desktop program started from a terminal without a display, then with one that names no
# X server: each time one line on standard error, nothing on standard output, exit code 1 and
# no abort. Usage: pru_without_display.sh PRU
pru=$1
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

# A display number that no X server on this machine serves.
n=4711
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
run "pru: cannot open display :$n" env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$n" "$pru"

exit $failed

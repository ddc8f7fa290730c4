#!/bin/sh
# Stands for the Windows pru-script in tests/scenarios/run_scenario.sh: runs the cross-built
# program (PRU_WINDOWS_SCRIPT_DRIVER) under Wine, under the name that this script was given,
# since the program takes its title from its executable's name. Windows programs end their
# printed lines with CR LF; the scenarios compare LF lines.
set -u
name=$(basename "$0")
bin=$(cd "$(dirname "$0")" && pwd)/windows
mkdir -p "$bin" && cp -f "$PRU_WINDOWS_SCRIPT_DRIVER" "$bin/$name" || exit 1
out=$(mktemp) && err=$(mktemp) || exit 1
wine "$bin/$name" "$@" >"$out" 2>"$err"
code=$?
tr -d '\r' <"$out"
tr -d '\r' <"$err" >&2
rm -f "$out" "$err"
exit $code

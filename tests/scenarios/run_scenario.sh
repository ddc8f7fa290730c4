#!/bin/sh
# Runs one scenario with a pru-script driver and checks what it printed.
#
#   run_scenario.sh DRIVER SCENARIO WORK
#
# WORK is emptied and made afresh: the driver is linked (or copied) into WORK/bin under the
# scenario's executable name, and runs the scenario in the empty folder WORK/run, so that the
# names the scenario confirms in the file dialogs land there. The scenario's lines
#   #> TEXT         one line of the expected standard output, in order ("#>" alone: an empty
#                   line; one blank after "#>" is dropped)
#   #! exe NAME     the name of the executable, from which the program takes its title
#                   (default pru)
#   #! show N       the show request at start-up (passed as --show N)
#   #! files NAMES  the names that WORK/run holds at the end, sorted, separated by blanks
#                   ("#! files" alone: none)
#   #! folders NAMES  folders made in WORK/run before the run, separated by blanks
#   #! stdin        the scenario goes to the driver on standard input, not as its argument
#   #! file-size-limit N
#                   the driver runs under the file size limit N, as ulimit -f counts it
#   #! exit N       the exit code expected (default 0)
#   #2> TEXT        one line of the expected standard error, in order (default: none)
# are comments for the driver. The scenario passes when the standard output is exactly the
# "#>" lines, the standard error exactly the "#2>" lines, the exit code the one expected and,
# with a "#! files" line, the run folder holds exactly those names.
set -u

if [ $# -ne 3 ]; then
  echo "usage: run_scenario.sh DRIVER SCENARIO WORK" >&2
  exit 2
fi
driver=$1
scenario=$2
work=$3
case $scenario in
  /*) ;;
  *) scenario=$(pwd)/$scenario ;;
esac

directive() {
  sed -n "s/^#! $1\$//p; s/^#! $1 \\(.*\\)\$/\\1/p" "$scenario" | tail -n 1
}
exe=$(directive exe)
[ -n "$exe" ] || exe=pru
show=$(directive show)
size_limit=$(directive file-size-limit)
exit_wanted=$(directive exit)
[ -n "$exit_wanted" ] || exit_wanted=0
files_wanted=$(grep -c '^#! files\( \|$\)' "$scenario")

rm -rf "$work" && mkdir -p "$work/bin" "$work/run" || exit 1
for folder in $(directive folders); do
  mkdir -p "$work/run/$folder" || exit 1
done
ln "$driver" "$work/bin/$exe" 2>/dev/null || cp "$driver" "$work/bin/$exe" || exit 1
sed -n 's/^#> \{0,1\}//p' "$scenario" >"$work/expected"
sed -n 's/^#2> \{0,1\}//p' "$scenario" >"$work/expected_stderr"

if grep -q '^#! stdin$' "$scenario"; then
  (cd "$work/run" && { [ -z "$size_limit" ] || ulimit -f "$size_limit"; } &&
    exec "$work/bin/$exe" ${show:+--show "$show"}) <"$scenario" >"$work/stdout" 2>"$work/stderr"
else
  (cd "$work/run" && { [ -z "$size_limit" ] || ulimit -f "$size_limit"; } &&
    exec "$work/bin/$exe" ${show:+--show "$show"} "$scenario") >"$work/stdout" 2>"$work/stderr"
fi
code=$?

failed=0
if ! diff -u "$work/expected" "$work/stdout" >"$work/diff"; then
  echo "standard output differs from the #> lines (- expected, + printed):"
  cat "$work/diff"
  failed=1
fi
if ! diff -u "$work/expected_stderr" "$work/stderr" >"$work/diff_stderr"; then
  echo "standard error differs from the #2> lines (- expected, + printed):"
  cat "$work/diff_stderr"
  failed=1
fi
if [ "$code" -ne "$exit_wanted" ]; then
  echo "exit code $code, expected $exit_wanted"
  failed=1
fi
if [ "$files_wanted" -ne 0 ]; then
  wanted=$(directive files | tr ' ' '\n' | sed '/^$/d' | LC_ALL=C sort)
  present=$(ls -A "$work/run" | LC_ALL=C sort)
  if [ "$wanted" != "$present" ]; then
    echo "the run folder holds:"
    echo "$present"
    echo "expected:"
    echo "$wanted"
    failed=1
  fi
fi
exit $failed

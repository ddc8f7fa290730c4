#!/bin/sh
# The include check refuses includes planted across the layers, each with its own line, and
# passes a tree whose includes keep to them.
# Usage: planted_includes.sh CHECK_SCRIPT WORK_FOLDER
set -eu
check=$1
work=$2
rm -rf "$work"
mkdir -p "$work/core/reader" "$work/platform" "$work/backends/qt" "$work/streaming" \
  "$work/changes" "$work/tests"
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

printf '#include <pru/proptext/flat_tree.h>\n#include "reader/scan.h"\n' >"$work/core/reader/ok.cpp"
printf '#include "platform/control.h"\n' >"$work/streaming/ok.h"
printf '#include "streaming/property_model.h"\n#include "reader/scan.h"\n' >"$work/tests/ok_test.cpp"
"$check" "$work" >"$work/out" || fail "a tree that keeps to its layers: $(cat "$work/out")"

printf '#include <string>\n#include "streaming/property_model.h"\n' >"$work/core/reader/up.cpp"
printf '#include "comp/pru.h"\n' >"$work/platform/up.h"
printf '#include "backends/headless/headless_backend.h"\n' >"$work/backends/qt/side.cpp"
printf '#include "platform/exception.h"\n' >"$work/changes/up.cpp"
printf '#include "reader/token_index.h"\n' >"$work/streaming/inside.cpp"
status=0
"$check" "$work" >"$work/out" || status=$?
[ "$status" -eq 1 ] || fail "planted includes: exit $status"
cat >"$work/expected" <<'TEXT'
backends/qt/side.cpp:1: includes "backends/headless/headless_backend.h" from backends/headless, which backends/qt may not include
changes/up.cpp:1: includes "platform/exception.h" from platform, which changes may not include
core/reader/up.cpp:2: includes "streaming/property_model.h" from streaming, which core may not include
platform/up.h:1: includes "comp/pru.h" from comp, which platform may not include
streaming/inside.cpp:1: includes "reader/token_index.h", inside the property text library, which only the library itself may include
TEXT
cmp -s "$work/expected" "$work/out" || fail "the check said: $(cat "$work/out")"

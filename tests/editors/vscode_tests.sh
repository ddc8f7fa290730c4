#!/bin/sh
# Runs the VS Code extension's tests (its grammar on the fixtures, its start of the language
# server) with Node's own test runner.
set -eu
. "$(dirname "$0")/skip.sh"
cd "$PRU_EDITORS/vscode"
command -v node >/dev/null || skip "node is not installed"
[ -d node_modules/vscode-textmate ] || skip "the npm packages of editors/vscode are not installed"
exec node --test test/

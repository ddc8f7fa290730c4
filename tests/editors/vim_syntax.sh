#!/bin/sh
# Runs the Vim syntax test (vim_syntax_test.vim) in Vim or Neovim, headless, with no user
# configuration: vim_syntax.sh EDITOR TEST_SCRIPT.
set -eu
. "$(dirname "$0")/skip.sh"
editor=$1
command -v "$editor" >/dev/null || skip "$editor is not installed"
export PRU_EDITORS="$PRU_EDITORS/vim"
exec "$editor" -u NONE -i NONE -N -es -S "$2"

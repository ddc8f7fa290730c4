#!/bin/sh
# Runs Neovim's LSP client against proptext lsp on a copy of the memo fixture.
# Usage: neovim_client.sh NVIM PROPTEXT FOLDER WORK
set -eu
nvim=$1
proptext=$2
folder=$3
work=$4
mkdir -p "$work"
cp "$folder/neovim_memo.txt" "$work/memo.txt"
rm -f "$work/result.txt"
PROPTEXT=$proptext FILE=$work/memo.txt RESULT=$work/result.txt \
  "$nvim" --headless --clean -i NONE -n -c "luafile $folder/neovim_client.lua" </dev/null || true
[ -f "$work/result.txt" ] || { echo "Neovim wrote no result"; exit 1; }
cat "$work/result.txt"
[ "$(cat "$work/result.txt")" = ok ]

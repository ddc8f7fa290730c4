#!/bin/sh
# proptext as git's diff and merge driver, set up as the README says, in a scratch repository:
# two branches that change neighbouring lines of one window file (which a merge by lines
# cannot take apart) merge cleanly, a third that changes one of those lines too conflicts on
# that property alone, and git diff shows property changes, and nothing for layout alone.
# Usage: git_drivers.sh PROPTEXT CASES_FOLDER WORK_FOLDER
set -eu
proptext=$1
cases=$2
work=$3
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work/repo"
# Nothing of the user's own git settings.
export HOME="$work" GIT_CONFIG_NOSYSTEM=1 GIT_AUTHOR_NAME=Pru GIT_AUTHOR_EMAIL=pru@example.org \
  GIT_COMMITTER_NAME=Pru GIT_COMMITTER_EMAIL=pru@example.org
cd "$work/repo"
git init -q -b main
echo '*.txt -text diff=proptext merge=proptext' >.gitattributes
git config diff.proptext.command "$proptext diff --git"
git config merge.proptext.name "Pru property text merge"
git config merge.proptext.driver "$proptext merge --git %O %A %B %P"

# Files as the program saves them: the property text, then an empty line.
saved() { cat "$1"; printf '\r\n'; }
saved "$cases/merge_base.txt" >window.txt
git add .gitattributes window.txt
git commit -q -m base

git checkout -q -b theirs
sed 's/Top = 189/Top = 10/; s/Color fondo/Fondo/' window.txt >edited && mv edited window.txt
git commit -q -a -m theirs

git checkout -q -b conflicting main
sed 's/Left = 362/Left = 200/' window.txt >edited && mv edited window.txt
git commit -q -a -m conflicting

git checkout -q -b ours main
saved "$cases/merge_ours.txt" >window.txt
git commit -q -a -m ours

# git diff through the driver: property changes, and the other branch's edits.
git diff main ours >"$work/diff"
printf '%s\n' "diff --proptext a/window.txt b/window.txt" "Pru.Left: 362 -> 100" \
  "+ Pru.Memo1.Lines.Strings[0]: 'Primera'" | cmp -s - "$work/diff" ||
  fail "git diff shows: $(cat "$work/diff")"

# Layout alone is no change.
"$proptext" format "$cases/untidy.txt" >tidy.txt
git add tidy.txt
git commit -q -m tidy
cp "$cases/untidy.txt" tidy.txt
[ -z "$(git diff)" ] || fail "layout alone shows: $(git diff)"
git checkout -q tidy.txt

# Neighbouring lines changed on two branches: merged, as the program would save it.
git merge -q --no-edit theirs || fail "the merge of disjoint changes stopped"
sed 's/Top = 189/Top = 10/; s/Color fondo/Fondo/' "$cases/merge_ours.txt" >"$work/expected"
printf '\r\n' >>"$work/expected"
cmp window.txt "$work/expected" || fail "the merged file is: $(cat window.txt)"
"$proptext" check window.txt || fail "the merged file does not read back"

# One property changed on both: a conflict there, everything else merged.
status=0
git merge --no-edit conflicting >"$work/merge.out" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "the conflicting merge went through"
git ls-files -u | grep -q window.txt || fail "window.txt is not left unmerged"
grep -q '^window.txt: conflict: Pru.Left: changed on both sides$' "$work/merge.out" ||
  fail "the merge reports: $(cat "$work/merge.out")"
sed 's/Top = 189/Top = 10/; s/Color fondo/Fondo/' "$cases/merge_conflict.expected" |
  sed 's/Top = 0/Top = 10/' >"$work/expected"
printf '\r\n' >>"$work/expected"
cmp window.txt "$work/expected" || fail "the conflicted file is: $(cat window.txt)"

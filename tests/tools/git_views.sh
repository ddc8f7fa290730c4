#!/bin/sh
# Property files in git as users meet them, in a scratch repository set up as docs/git.md
# says, with the drivers given every .txt file (as a careless pattern does): an ordinary text
# file, a property file with an object appended after its root block, one with repeated paths,
# and a file committed with a conflict in it. git diff, log -p, show, blame, merge and rebase
# all finish; nothing of any side is dropped; every conflict is marked.
# Usage: git_views.sh PROPTEXT WORK_FOLDER
set -eu
proptext=$1
work=$2
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work/repo"
export HOME="$work" GIT_CONFIG_NOSYSTEM=1 GIT_AUTHOR_NAME=Pru GIT_AUTHOR_EMAIL=pru@example.org \
  GIT_COMMITTER_NAME=Pru GIT_COMMITTER_EMAIL=pru@example.org GIT_PAGER=cat PAGER=cat
cd "$work/repo"
git init -q -b main
echo '*.txt -text diff=proptext merge=proptext' >.gitattributes
git config diff.proptext.textconv "$proptext textconv"
git config diff.proptext.cachetextconv true
git config diff.proptext.command "$proptext diff --git"
git config merge.proptext.name "Pru property text merge"
git config merge.proptext.driver "$proptext merge --git %O %A %B %P %L %S %X %Y"

crlf() { printf '%s\r\n' "$@"; }
printf 'first note\nsecond note\nthird note\n' >notes.txt
crlf 'object Pru: TPru' '  Left = 362' '  Top = 189' 'end' >window.txt
crlf 'object Pru: TPru' '  X = 1' '  X = 2' '  object B: TB' '    Tag = 1' '  end' \
  '  object B: TB' '    Tag = 2' '  end' 'end' >repeated.txt
crlf 'object Pru: TPru' '<<<<<<< ours' '  Left = 1' '=======' '  Left = 2' '>>>>>>> theirs' \
  'end' >conflicted.txt
crlf 'object Zed: TZed' '  Width = 10' 'end' >zed.txt
git add .
git commit -q -m base

# ours: the notes' first line, Top, the first X and the first B, Zed's width; the conflict
# resolved.
git checkout -q -b ours
sed 's/first note/first note, ours/' notes.txt >edited && mv edited notes.txt
crlf 'object Pru: TPru' '  Left = 362' '  Top = 10' 'end' >window.txt
crlf 'object Pru: TPru' '  X = 2' '  object B: TB' '    Tag = 2' '  end' 'end' >repeated.txt
crlf 'object Pru: TPru' '  Left = 1' 'end' >conflicted.txt
crlf 'object Zed: TZed' '  Width = 20' 'end' >zed.txt
git commit -q -a -m ours

# theirs: the notes' third line, an object appended after window's root block, the second X
# and the second B.
git checkout -q -b theirs main
sed 's/third note/third note, theirs/' notes.txt >edited && mv edited notes.txt
crlf 'object Extra: TButton' "  Caption = 'appended'" 'end' >>window.txt
crlf 'object Pru: TPru' '  X = 1' '  object B: TB' '    Tag = 1' '  end' 'end' >repeated.txt
git commit -q -a -m theirs

# git diff: every file shown, the ordinary one and the one with text after its root block by
# lines after a note, the property files as changes; git is not stopped.
git diff main ours >"$work/diff" 2>"$work/diff.err" || fail "git diff stopped: $(cat "$work/diff.err")"
grep -q '^+first note, ours$' "$work/diff" || fail "git diff of notes.txt: $(cat "$work/diff")"
grep -q '^Pru.Top: 189 -> 10$' "$work/diff" || fail "git diff of window.txt: $(cat "$work/diff")"
grep -q '^Zed.Width: 10 -> 20$' "$work/diff" || fail "git diff stopped before zed.txt: $(cat "$work/diff")"
grep -q "^proptext: a/conflicted.txt:2: " "$work/diff" ||
  fail "no word on the committed conflict: $(cat "$work/diff")"
grep -q "^-=======" "$work/diff" || fail "git diff of conflicted.txt: $(cat "$work/diff")"
git diff main theirs >"$work/diff" 2>&1 || fail "git diff stopped: $(cat "$work/diff")"
grep -q "^proptext: b/window.txt:5: Text after the end of the root block on line 5; " "$work/diff" ||
  fail "no word on the appended object: $(cat "$work/diff")"
grep -q "^+object Extra: TButton" "$work/diff" || fail "the appended object is not shown: $(cat "$work/diff")"

# log -p, show and blame: the textconv lines, one per property with its path.
git log -p main..ours >"$work/log" 2>&1 || fail "git log -p stopped: $(cat "$work/log")"
grep -q '^-Pru.Top = 189$' "$work/log" && grep -q '^+Pru.Top = 10$' "$work/log" ||
  fail "git log -p shows: $(cat "$work/log")"
grep -q '^+first note, ours$' "$work/log" || fail "git log -p of notes.txt: $(cat "$work/log")"
git show theirs >"$work/show" 2>&1 || fail "git show stopped: $(cat "$work/show")"
grep -q '^+object Extra: TButton' "$work/show" || fail "git show drops the appended object: $(cat "$work/show")"
git blame ours -- window.txt >"$work/blame" 2>&1 || fail "git blame stopped: $(cat "$work/blame")"
grep -q 'Pru.Top = 10$' "$work/blame" || fail "git blame shows: $(cat "$work/blame")"
git blame main -- conflicted.txt >/dev/null 2>&1 || fail "git blame of the committed conflict stopped"

# The merge: the notes by lines, window.txt by lines with the appended object kept, the
# repeated paths by value (both removals kept), Zed from ours.
git checkout -q ours
git merge -q --no-edit theirs >"$work/merge.out" 2>&1 || fail "the merge stopped: $(cat "$work/merge.out")"
printf 'first note, ours\nsecond note\nthird note, theirs\n' | cmp -s - notes.txt ||
  fail "notes.txt merged to: $(cat notes.txt)"
crlf 'object Pru: TPru' '  Left = 362' '  Top = 10' 'end' 'object Extra: TButton' \
  "  Caption = 'appended'" 'end' | cmp -s - window.txt || fail "window.txt merged to: $(cat window.txt)"
crlf 'object Pru: TPru' 'end' | cmp -s - repeated.txt || fail "repeated.txt merged to: $(cat repeated.txt)"
grep -q 'Width = 20' zed.txt || fail "zed.txt merged to: $(cat zed.txt)"

# Conflicts, in a merge and in a rebase: every file that conflicts is unmerged and marked,
# with git's labels where it gives them.
git checkout -q -b clash main
sed 's/first note/first note, clash/' notes.txt >edited && mv edited notes.txt
crlf 'object Pru: TPru' '  Left = 362' '  Top = 0' 'end' 'object More: TButton' 'end' >window.txt
crlf 'object Pru: TPru' '  Left = 3' 'end' >conflicted.txt
git commit -q -a -m clash
for operation in merge rebase; do
  git checkout -q -B work ours
  status=0
  if [ $operation = merge ]; then
    git merge --no-edit clash >"$work/$operation.out" 2>&1 || status=$?
  else
    git rebase clash >"$work/$operation.out" 2>&1 || status=$?
  fi
  [ "$status" -ne 0 ] || fail "the $operation with conflicts went through"
  for file in notes.txt window.txt conflicted.txt; do
    git ls-files -u | grep -q "	$file\$" || fail "$operation: $file is not unmerged: $(cat "$work/$operation.out")"
    grep -q '^<<<<<<<' $file || fail "$operation: $file holds no marker: $(cat $file)"
    grep -q '^>>>>>>>' $file || fail "$operation: $file holds no closing marker: $(cat $file)"
  done
  grep -q 'first note, clash' notes.txt && grep -q 'first note, ours' notes.txt ||
    fail "$operation: a side of notes.txt is lost: $(cat notes.txt)"
  grep -q 'Top = 0' window.txt && grep -q 'Top = 10' window.txt && grep -q 'object More' window.txt ||
    fail "$operation: a side of window.txt is lost: $(cat window.txt)"
  grep -q 'Left = 3' conflicted.txt && grep -q 'Left = 1' conflicted.txt ||
    fail "$operation: a side of conflicted.txt is lost: $(cat conflicted.txt)"
  "$proptext" check window.txt >/dev/null 2>"$work/check.err" || true
  grep -q "The file holds an unresolved conflict from line" "$work/check.err" ||
    fail "check says nothing of the conflict: $(cat "$work/check.err")"
  if [ $operation = merge ]; then git merge --abort; else git rebase --abort; fi
done
# The labels and the marker size as git 2.44 and later pass them (%L %S %X %Y), given by hand;
# the same by git merge-file for a side that does not read.
crlf 'object Pru: TPru' '  Left = 1' 'end' >"$work/base"
crlf 'object Pru: TPru' '  Left = 2' 'end' >"$work/ours"
crlf 'object Pru: TPru' '  Left = 3' 'end' >"$work/theirs"
status=0
"$proptext" merge --git "$work/base" "$work/ours" "$work/theirs" window.txt 9 'merged common ancestors' HEAD feature 2>/dev/null || status=$?
[ "$status" -eq 1 ] || fail "the labelled merge exits $status"
crlf 'object Pru: TPru' '<<<<<<<<< HEAD' '  Left = 2' '=========' '  Left = 3' '>>>>>>>>> feature' 'end' |
  cmp -s - "$work/ours" || fail "the labelled merge wrote: $(cat "$work/ours")"
printf 'one\n' >"$work/base"
printf 'two\n' >"$work/ours"
printf 'three\n' >"$work/theirs"
status=0
"$proptext" merge --git "$work/base" "$work/ours" "$work/theirs" notes.txt 9 base HEAD feature 2>/dev/null || status=$?
[ "$status" -eq 1 ] || fail "the labelled line merge exits $status"
printf '%s\n' '<<<<<<<<< HEAD' 'two' '=========' 'three' '>>>>>>>>> feature' | cmp -s - "$work/ours" ||
  fail "the labelled line merge wrote: $(cat "$work/ours")"
echo "every view and every merge finished; nothing dropped"

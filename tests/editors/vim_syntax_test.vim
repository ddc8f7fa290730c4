" Checks the Vim syntax, file-type detection and folds of property text on the fixtures: run
" as vim -Nu NONE -i NONE -es -S vim_syntax_test.vim with PRU_EDITORS (the editors/vim folder)
" and PRU_FIXTURES set. Prints each failure and exits non-zero if there is one.
set nocompatible
let &runtimepath = $PRU_EDITORS . ',' . &runtimepath
filetype plugin on
syntax on

let s:failures = []
let s:checked = 0
" An error in the syntax, the file-type files or this script fails the test too.
let v:errmsg = ''

function! s:Fail(message) abort
  call add(s:failures, a:message)
endfunction

function! s:Open(name) abort
  execute 'edit!' fnameescape($PRU_FIXTURES . '/' . a:name)
endfunction

" Each case: line, a pattern whose match (or its \zs) marks the column, the syntax group there
" ('' for none).
function! s:CheckSyntax(name, cases) abort
  call s:Open(a:name)
  for [l:lnum, l:pattern, l:expected] in a:cases
    let l:col = match(getline(l:lnum), l:pattern) + 1
    if l:col == 0
      call s:Fail(printf('%s:%d: no match for /%s/', a:name, l:lnum, l:pattern))
      continue
    endif
    let l:group = synIDattr(synID(l:lnum, l:col, 1), 'name')
    let s:checked += 1
    if l:group !=# l:expected
      call s:Fail(printf('%s:%d:%d (/%s/): %s, expected %s', a:name, l:lnum, l:col, l:pattern,
            \ empty(l:group) ? 'no group' : l:group, l:expected))
    endif
  endfor
endfunction

" The file types that the fixtures are given.
for [s:name, s:expected] in [['values.txt', 'proptext'], ['crlf.txt', 'proptext'],
      \ ['one_line.txt', 'proptext'], ['saved_window', 'proptext'], ['notes.txt', 'text']]
  call s:Open(s:name)
  let s:checked += 1
  if &filetype !=# s:expected
    call s:Fail(printf('%s: filetype %s, expected %s', s:name, &filetype, s:expected))
  endif
endfor

call s:CheckSyntax('values.txt', [
      \ [1, 'object', 'proptextBlockKeyword'],
      \ [1, 'Pru', 'proptextObjectName'],
      \ [1, ':', 'proptextHeaderColon'],
      \ [1, 'TPru', 'proptextClassName'],
      \ [1, '\[', 'proptextSetBracket'],
      \ [1, '2', 'proptextNumber'],
      \ [2, 'Left', 'proptextProperty'],
      \ [2, '=', 'proptextEquals'],
      \ [2, '-', 'proptextNumber'],
      \ [2, '11', 'proptextNumber'],
      \ [3, '\$', 'proptextNumber'],
      \ [3, 'FF', 'proptextNumber'],
      \ [4, 'Font', 'proptextProperty'],
      \ [4, '\.', 'proptextProperty'],
      \ [4, ' Name', 'proptextProperty'],
      \ [4, 'Sans', 'proptextString'],
      \ [5, 'E-7', 'proptextFloat'],
      \ [6, '15000', 'proptextFloat'],
      \ [6, 'c$', 'proptextFloatType'],
      \ [7, '\.5', 'proptextFloat'],
      \ [7, 'd$', 'proptextFloatType'],
      \ [8, 's$', 'proptextFloatType'],
      \ [9, 'INF', 'proptextFloat'],
      \ [10, "'it", 'proptextString'],
      \ [10, '#39', 'proptextCharCode'],
      \ [10, "'s'", 'proptextString'],
      \ [11, "''", 'proptextQuoteEscape'],
      \ [11, "''\\zss", 'proptextString'],
      \ [12, "''", 'proptextString'],
      \ [14, 'part', 'proptextString'],
      \ [14, '+', 'proptextPlus'],
      \ [15, '#13', 'proptextCharCode'],
      \ [15, '#$', 'proptextCharCode'],
      \ [16, 'clBtnFace', 'proptextIdentifier'],
      \ [17, 'Pru\.Memo1', 'proptextIdentifier'],
      \ [17, 'Memo1', 'proptextIdentifier'],
      \ [18, 'True', 'proptextBoolean'],
      \ [19, 'nil', 'proptextNil'],
      \ [20, 'NULL', 'proptextNil'],
      \ [21, '\[', 'proptextSetBracket'],
      \ [21, 'akLeft', 'proptextIdentifier'],
      \ [21, ',', 'proptextSeparator'],
      \ [21, '\]', 'proptextSetBracket'],
      \ [22, '\[\]', 'proptextSetBracket'],
      \ [23, '(', 'proptextListParen'],
      \ [24, 'one', 'proptextString'],
      \ [25, '2', 'proptextNumber'],
      \ [26, '(3', 'proptextListParen'],
      \ [26, '4', 'proptextNumber'],
      \ [26, '))', 'proptextListParen'],
      \ [27, '<', 'proptextCollectionBracket'],
      \ [28, 'item', 'proptextItem'],
      \ [28, '5', 'proptextNumber'],
      \ [29, 'Width', 'proptextProperty'],
      \ [30, 'Item', 'proptextProperty'],
      \ [31, 'end', 'proptextEnd'],
      \ [33, 'end', 'proptextEnd'],
      \ [33, '>', 'proptextCollectionBracket'],
      \ [34, '{', 'proptextBinaryBrace'],
      \ [35, '0A1B', 'proptextBinary'],
      \ [36, '0a1b', 'proptextBinary'],
      \ [36, '}', 'proptextBinaryBrace'],
      \ [37, 'inherited', 'proptextBlockKeyword'],
      \ [37, 'Panel1', 'proptextObjectName'],
      \ [37, 'TPanel', 'proptextClassName'],
      \ [38, '(b)', 'proptextString'],
      \ [38, 'end', 'proptextString'],
      \ [39, 'end', 'proptextEnd'],
      \ [40, 'INLINE', 'proptextBlockKeyword'],
      \ [40, 'TFrame1', 'proptextClassName'],
      \ [41, 'End', 'proptextEnd'],
      \ ])

call s:CheckSyntax('faults.txt', [
      \ [2, '0A', 'proptextBinary'],
      \ [2, '1B0', 'proptextBinaryError'],
      \ [2, '0G', 'proptextBinaryError'],
      \ [2, 'cd', 'proptextBinary'],
      \ [2, 'G', 'proptextBinaryError'],
      \ [3, "'unclosed", 'proptextStringError'],
      \ [4, 'Hint', 'proptextProperty'],
      \ [4, 'closed', 'proptextString'],
      \ ])

call s:CheckSyntax('one_line.txt', [
      \ [1, 'Memo1', 'proptextObjectName'],
      \ [1, 'TMemo', 'proptextClassName'],
      \ [1, 'Left', 'proptextProperty'],
      \ [1, '8', 'proptextNumber'],
      \ [1, 'end', 'proptextEnd'],
      \ ])

" Folds: blocks, collection items, lists, collections and binary data, whatever stands in the
" texts. Each case: line, fold level.
call s:Open('values.txt')
for [s:lnum, s:level] in [[1, 1], [2, 1], [14, 1], [23, 2], [25, 2], [26, 2], [27, 2],
      \ [28, 3], [30, 3], [31, 3], [32, 3], [33, 3], [34, 2], [36, 2], [37, 2], [38, 2],
      \ [39, 2], [40, 2], [41, 2], [42, 1]]
  let s:checked += 1
  if foldlevel(s:lnum) != s:level
    call s:Fail(printf('values.txt:%d: fold level %d, expected %d', s:lnum, foldlevel(s:lnum),
          \ s:level))
  endif
endfor

if !empty(v:errmsg)
  call s:Fail('Vim error: ' . v:errmsg)
endif
let s:report = s:failures + [printf('%d checked, %d failed', s:checked, len(s:failures))]
call writefile(s:report, '/dev/stdout', 'a')
execute empty(s:failures) ? 'qall!' : 'cquit!'

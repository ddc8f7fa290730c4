" Recognises property text files by their first lines: they are often named *.txt, and their
" extension says nothing, so a header line (object NAME: TCLASS, inherited ..., inline ...)
" followed by a property line, a nested header or end decides.
function! s:IsPropertyText() abort
  let l:header = '^\c\s*\%(object\|inherited\|inline\)\s\+\h\w*\%(\s*:\s*\h\w*\)\='
        \ . '\%(\s*\[\s*-\=\d\+\s*\]\)\='
  let l:first = getline(1)
  " A whole block on one line.
  if l:first =~# l:header . '\s.*\c\<end\s*\r\=$'
    return 1
  endif
  if l:first !~# l:header . '\s*\r\=$'
    return 0
  endif
  let l:next = getline(nextnonblank(2))
  return l:next =~# '^\s*\%(\h\w*\%(\s*\.\s*\h\w*\)*\s*=\|\c\%(end\|object\|inherited\|inline\)\>\)'
endfunction

" *.txt is already plain text by then, so a property text there is set over it.
autocmd BufNewFile,BufRead *.txt if s:IsPropertyText() | set filetype=proptext | endif
autocmd BufNewFile,BufRead * if !did_filetype() && s:IsPropertyText() | setfiletype proptext | endif

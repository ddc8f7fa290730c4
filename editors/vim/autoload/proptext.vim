" Fold levels for property text: a fold for each object block, collection item, list,
" collection and binary data, however the lines are laid out.

" The change of nesting on one line: openers (object, inherited, inline, item, '(', '<', '{')
" less closers (end, ')', '>', '}'), counted outside quoted parts.
function! proptext#Nesting(line) abort
  " Quoted parts first (two quotes in a row are two parts side by side), then an unclosed one.
  let l:code = substitute(substitute(a:line, "'[^']*'", '', 'g'), "'.*", '', '')
  " Names after a point and property paths are not keywords: Item = 1, Pru.end.
  let l:code = substitute(l:code, '\.\s*\h\w*', '', 'g')
  let l:code = substitute(l:code, '\h\w*\ze\s*[.=]', '', 'g')
  let l:opens = len(split(l:code, '\c\<\%(object\|inherited\|inline\|item\)\>\|[(<{]', 1)) - 1
  let l:closes = len(split(l:code, '\c\<end\>\|[)>}]', 1)) - 1
  return l:opens - l:closes
endfunction

function! proptext#FoldLevel(lnum) abort
  let l:change = proptext#Nesting(getline(a:lnum))
  if l:change > 0
    return 'a' . l:change
  elseif l:change < 0
    return 's' . (-l:change)
  endif
  return '='
endfunction

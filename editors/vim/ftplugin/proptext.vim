" File-type settings for property text: two-blank indentation as the writer lays it out,
" folds by blocks (the syntax's regions), and % between a header or item and its end.
if exists('b:did_ftplugin')
  finish
endif
let b:did_ftplugin = 1

setlocal expandtab shiftwidth=2 softtabstop=2
setlocal foldmethod=syntax
setlocal matchpairs+=<:>
" There are no comments in a property text.
setlocal comments= commentstring=
let b:match_ignorecase = 1
let b:match_words = '\<\%(object\|inherited\|inline\|item\)\>:\<end\>'

let b:undo_ftplugin = 'setlocal expandtab< shiftwidth< softtabstop< foldmethod< foldexpr<'
      \ . ' matchpairs< comments< commentstring<'
      \ . ' | unlet! b:match_ignorecase b:match_words'

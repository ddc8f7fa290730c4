" Vim syntax file for property text: the files in which Pru saves a component's properties.
if exists('b:current_syntax')
  finish
endif

let s:cpo_save = &cpo
set cpo&vim

" The tokens as the reader splits them. Where several items start at the same place, the one
" defined last wins, so the general ones come first and the more particular ones after them.

" Identifier values: enumeration values, event handlers, component references (Pru.Memo1).
syn match proptextIdentifier /\<\h\w*\%(\.\h\w*\)*/
" The four words that stand for values, in any case (after a point, as in Pru.Null, they are
" part of the identifier, which starts before them).
syn case ignore
syn keyword proptextBoolean true false
syn keyword proptextNil nil null
syn case match

" Integers: decimal with an optional minus, or $ and hexadecimal digits.
syn match proptextNumber /-\=\<\d\+\>/
syn match proptextNumber /\$\x*/
" Floating-point numbers: digits, then a point, exponent or sign, and possibly a type letter
" (c currency, d date and time, s single precision). INF and NAN are the writer's forms of an
" infinite value and of one that is not a number.
syn match proptextFloat /-\=\<\d\+\%([.eE+-][0-9.eE+-]*[cdsCDS]\=\|[cdsCDS]\)/
      \ contains=proptextFloatType
syn keyword proptextFloat INF NAN INFs NANs INFc NANc INFd NANd
syn match proptextFloatType /[cdsCDS]/ contained

" Texts: quoted parts (two quotes in a row stand for one), # codes, joined by plus signs. A
" quoted part may not run over the end of its line.
syn match proptextStringError /'\%([^']\|''\)*$/
syn region proptextString matchgroup=proptextString start=/'/ skip=/''/ end=/'/ oneline
      \ contains=proptextQuoteEscape
syn match proptextQuoteEscape /''/ contained
syn match proptextCharCode /#\d*/
syn match proptextPlus /+/

" Sets, lists and collections.
syn match proptextSetBracket /[][]/
syn match proptextSeparator /,/
syn match proptextListParen /[()]/
syn match proptextCollectionBracket /[<>]/
syn match proptextItem /\c\<item\>\%(\s*[.=]\)\@!/ nextgroup=proptextIndex skipwhite

" Binary data: pairs of hexadecimal digits between braces, over as many lines as it takes.
syn region proptextBinary matchgroup=proptextBinaryBrace start=/{/ end=/}/ fold
      \ contains=proptextBinaryError
" A byte that is neither a digit nor a blank, and a run of digits of odd length.
syn match proptextBinaryError /[^[:xdigit:][:space:]}]\|\x\@1<!\x\%(\x\x\)*\x\@!/ contained

" Headers: object, inherited or inline, the name, a colon and the class, or the class alone,
" and an optional index in brackets.
syn match proptextBlockKeyword /\c\<\%(object\|inherited\|inline\)\>/
      \ nextgroup=proptextClassName,proptextObjectName skipwhite skipnl
syn match proptextClassName /\h\w*/ contained nextgroup=proptextIndex skipwhite
syn match proptextObjectName /\h\w*\ze\_s*:/ contained nextgroup=proptextHeaderColon skipwhite
syn match proptextHeaderColon /:/ contained nextgroup=proptextClassName skipwhite skipnl
syn region proptextIndex matchgroup=proptextSetBracket start=/\[/ end=/\]/ contained oneline
      \ contains=proptextNumber
syn match proptextEnd /\c\<end\>/

" Folds: a transparent region for each object block, collection item, list and collection
" (binary data is one above), so that the folds follow the nesting whatever the layout. A
" block's body starts at its keyword, so that the header's items above match there.
syn region proptextBlock start=/\c\<\%(object\|inherited\|inline\)\>/rs=s
      \ matchgroup=proptextEnd end=/\c\<end\>/ transparent fold contains=TOP
syn region proptextItemBlock start=/\c\<item\>\%(\s*[.=]\)\@!/rs=s
      \ matchgroup=proptextEnd end=/\c\<end\>/ transparent fold contains=TOP
syn region proptextList matchgroup=proptextListParen start=/(/ end=/)/ transparent fold
      \ contains=TOP
syn region proptextCollection matchgroup=proptextCollectionBracket start=/</ end=/>/
      \ transparent fold contains=TOP

" Property lines: the path (identifiers joined by points, blanks allowed around them) and =.
syn match proptextProperty /\h\w*\%(\s*\.\s*\h\w*\)*\ze\s*=/
syn match proptextEquals /=/

" Blocks and binary data may span thousands of lines, and the folds need the whole file parsed
" anyway: parse from the start, so that no place is coloured as if outside its region.
syn sync fromstart

hi def link proptextBlockKeyword Statement
hi def link proptextEnd Statement
hi def link proptextItem Statement
hi def link proptextObjectName Identifier
hi def link proptextHeaderColon Delimiter
hi def link proptextClassName Type
hi def link proptextProperty Identifier
hi def link proptextEquals Operator
hi def link proptextIdentifier Constant
hi def link proptextBoolean Boolean
hi def link proptextNil Constant
hi def link proptextNumber Number
hi def link proptextFloat Float
hi def link proptextFloatType SpecialChar
hi def link proptextString String
hi def link proptextQuoteEscape SpecialChar
hi def link proptextCharCode SpecialChar
hi def link proptextStringError Error
hi def link proptextPlus Operator
hi def link proptextSetBracket Delimiter
hi def link proptextSeparator Delimiter
hi def link proptextListParen Delimiter
hi def link proptextCollectionBracket Delimiter
hi def link proptextBinary Number
hi def link proptextBinaryBrace Delimiter
hi def link proptextBinaryError Error

let b:current_syntax = 'proptext'

let &cpo = s:cpo_save
unlet s:cpo_save

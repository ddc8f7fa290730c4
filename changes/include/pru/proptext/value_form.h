// A value as the writer writes it, on one line: how changes show old and new values.
#pragma once

#include <string>
#include <string_view>

#include <pru/proptext/flat_tree.h>
#include <pru/proptext/number_form.h>

namespace pru::proptext {

// Room for any number with its suffix, or a word the writer writes for a value.
using ScalarBuffer = char[pru::proptext::kMaxNumberLength + 2];

// The form of a value that holds no other values and no text: a number with its suffix (15c,
// 0.5s, 45000d), an identifier, True, False, nil or Null; written into buffer where it is
// not a view of the tree. Empty for any other kind.
std::string_view scalarForm(pru::proptext::ValueRef value, ScalarBuffer& buffer);

// A text's characters as the writer quotes them, without the line breaks of a long text:
// printable ASCII in quoted runs, every other character as a # code, '' when empty.
void appendTextForm(std::string& out, std::u16string_view chars);

// The same for a text node of a tree, without decoding it where it stands in the tree's text:
// quoted parts and # codes are put into the writer's form straight from its tokens. scratch is
// room for decoding the others.
void appendTextForm(std::string& out, const pru::proptext::PropertyTree& tree, std::size_t node,
                    std::u16string& scratch);

// Every kind of value on one line: a set as [a, b], binary data as {0A1B}, a list as
// ('a' 'b'), a collection as <item Width = 50 end item Width = 60 end>.
void appendValueForm(std::string& out, pru::proptext::ValueRef value);
std::string valueForm(pru::proptext::ValueRef value);
// A collection item on one line: item Width = 50 end.
void appendItemForm(std::string& out, pru::proptext::ItemRef item);
std::string itemForm(pru::proptext::ItemRef item);

// A block's header line as the writer writes it, without indentation and line break:
// object Panel1: TPanel, inherited Frame1: TFrame1 [2].
std::string headerForm(pru::proptext::BlockRef block);

}  // namespace pru::proptext

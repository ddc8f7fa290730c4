// A property text changed value by value in place: every byte but the changed lines stays as
// it was, whatever the text's layout.
//
//   pru::proptext::EditableText text(contentOf("form.txt"));
//   text.set("Form1.Memo1.Font.Height", pru::proptext::Integer{-13});
//   text.set("Form1.Memo1.Tag", pru::proptext::Integer{1},
//            pru::proptext::EditableText::IfMissing::AddLine);
//   text.setFromText("Form1.Caption", "'Hello'");
//   save("form.txt", text.text());
#pragma once

#include <string>
#include <string_view>

#include <pru/proptext/flat_tree.h>
#include <pru/proptext/nested_tree.h>

namespace pru::proptext {

class EditableText {
 public:
  // Reads the text, raising EParserError / EConvertError as readPropertyText does.
  explicit EditableText(std::string text);

  // The text with every change so far.
  std::string_view text() const& { return tree_.source(); }
  std::string_view text() const&& = delete;
  // Its tree, read again after each change.
  const PropertyTree& tree() const& { return tree_; }
  const PropertyTree& tree() const&& = delete;

  // What set() does with a path to no value.
  enum class IfMissing {
    Refuse,   // raise EStreamError
    AddLine,  // add the line to the block that the path names before the line's path: after
              // its last line, or after its header (the longest such block; a typo in a
              // block's name adds a line with a dotted path, hence not by default)
  };

  // Sets the value at a path (as PropertyTree::find names it). The property line that holds
  // it, from its path to the end of its value, is written again as the writer writes it (at
  // the writer's indentation where the line begins with its path), with the text's own line
  // breaks; the rest of the text is kept byte for byte. Raises EStreamError for a path that
  // leads nowhere, and for a line whose path the text splits with blanks ("Font . Height"),
  // which is not edited in place.
  void set(std::string_view path, const Value& value, IfMissing ifMissing = IfMissing::Refuse);
  // The same with the value as it is written in property text: "-13", "'Hello'#13",
  // "[fsBold]", "('a' 'b')". Raises EParserError or EConvertError for a value that does not
  // read.
  void setFromText(std::string_view path, std::string_view valueText,
                   IfMissing ifMissing = IfMissing::Refuse);

 private:
  PropertyTree tree_;
};

// A value as it is written in property text ("-13", "'x'", "[a, b]"), read; raises
// EParserError or EConvertError with the reader's message for the value alone, without
// "on line N", and the place counted in the value.
Value readValue(std::string_view valueText);

}  // namespace pru::proptext

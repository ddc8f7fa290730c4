// Reads property text into a checked flat tree, or raises EParserError / EConvertError; or
// reports the fault as data (tryReadPropertyText, TextReader::read with a ReadError).
//
// Who keeps the text: a tree returned by value owns its text (a moved-in std::string is taken
// over, any other text is copied once); a tree that a TextReader lends by reference views
// the caller's text, which must outlive the use of the tree, so a temporary std::string is
// refused there. Either way the tree's views (names, identifiers) live as long as the tree.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <pru/proptext/exception.h>
#include <pru/proptext/flat_tree.h>

namespace pru::proptext {

class TokenIndex;

// Where text follows the root block's "end": the offset of its first byte that is not a
// blank, and the line (from 1) that byte stands on.
struct TextAfterRoot {
  std::size_t offset;
  std::size_t line;
};

// A fault of a text that did not read, as data: the exception's class name ("EParserError",
// "EConvertError"), its message and where in the text it lies.
struct ReadError {
  std::string className;
  std::string message;
  TextPosition position;

  // Raises the fault as the throwing entries do.
  [[noreturn]] void raise() const;
};

// A reusable reader that keeps its tree's arenas from one read to the next, as a parser that
// is used again should.
class TextReader {
 public:
  TextReader();
  ~TextReader();
  TextReader(TextReader&&) noexcept;
  TextReader& operator=(TextReader&&) noexcept;

  // Reads one whole object block. The tree views into text, which must outlive the use of
  // the tree; the tree stays valid until the next read. On a fault the tree is left empty.
  const PropertyTree& read(std::string_view text);
  const PropertyTree& read(const char* text) { return read(std::string_view(text)); }
  const PropertyTree& read(std::string&& text) = delete;  // would view a dying string
  // The same without raising a fault of the text: the tree, or nullptr and the fault in error.
  const PropertyTree* read(std::string_view text, ReadError& error);
  const PropertyTree* read(const char* text, ReadError& error) {
    return read(std::string_view(text), error);
  }
  const PropertyTree* read(std::string&& text, ReadError& error) = delete;
  // Checks one object block as checkPropertyText does, building nothing.
  void check(std::string_view text);
  // After a read or a check that succeeded, while its text lives: where text follows the root
  // block, as textAfterRoot() tells.
  std::optional<TextAfterRoot> textAfterRoot() const;

 private:
  PropertyTree tree_;
  std::unique_ptr<TokenIndex> index_;  // the first stage's buffers, kept between reads
  std::string_view text_;
  std::size_t rootEnd_ = 0;
};

// Reads one whole object block into a tree of its own. Nothing is returned unless the whole
// block is well formed. The tree keeps the text: handed over by move, it is not copied.
PropertyTree readPropertyText(std::string&& text);
PropertyTree readPropertyText(std::string_view text);
PropertyTree readPropertyText(const char* text);

// The tree of a read, or its fault.
class ReadResult {
 public:
  ReadResult(PropertyTree tree) : result_(std::move(tree)) {}  // NOLINT: implicit on purpose
  ReadResult(ReadError error) : result_(std::move(error)) {}   // NOLINT: implicit on purpose

  bool ok() const noexcept { return result_.index() == 0; }
  explicit operator bool() const noexcept { return ok(); }
  // The tree; raises the fault when there is none. Not on a temporary result, whose tree
  // would be left dangling (take it with std::move(result).value()).
  const PropertyTree& value() const& {
    if (!ok()) error().raise();
    return std::get<PropertyTree>(result_);
  }
  PropertyTree value() && {
    if (!ok()) error().raise();
    return std::move(std::get<PropertyTree>(result_));
  }
  const PropertyTree& operator*() const& { return value(); }
  const PropertyTree* operator->() const& { return &value(); }
  // The fault, of a result that is not ok().
  const ReadError& error() const { return std::get<ReadError>(result_); }

 private:
  std::variant<PropertyTree, ReadError> result_;
};

// readPropertyText without raising a fault of the text; the same ownership. Only running out
// of memory still raises.
ReadResult tryReadPropertyText(std::string&& text);
ReadResult tryReadPropertyText(std::string_view text);
ReadResult tryReadPropertyText(const char* text);

// Checks one object block as the reader does, with the same messages, building nothing.
void checkPropertyText(std::string_view text);
// The same, the fault as data: nothing when the text reads.
std::optional<ReadError> tryCheckPropertyText(std::string_view text);

// Checks text as checkPropertyText does, and tells where text follows its root block, or
// nothing when only blanks do. Reading ignores such text, as the program must; a tool that
// writes a file again, or shows what it holds, asks here so as to drop none of it.
std::optional<TextAfterRoot> textAfterRoot(std::string_view text);
// Both in one pass. The tree takes text when it reads and only blanks follow its root block;
// otherwise text stays with the caller: the fault is raised, or after tells where the text
// after the root block starts and the tree is empty.
PropertyTree readPropertyText(std::string& text, std::optional<TextAfterRoot>& after);

}  // namespace pru::proptext

// The flat tree's checked access to texts, and the error of a value of the wrong kind.
#include <pru/proptext/code_page.h>
#include <pru/proptext/exception.h>
#include <pru/proptext/flat_tree.h>
#include <pru/proptext/messages.h>

namespace pru::proptext {
namespace {

// Answers a mismatch of kind in two ways: the accessors return nothing and leave the choice to the
// caller, while raiseWrongKind always throws. The names are indexed by NodeKind's numeric value,
// so their order must follow the enumerators.
constexpr const char* kKindNames[] = {"Integer",  "Int64", "Float",      "Single",     "Currency",
                                      "DateTime", "Text",  "Identifier", "Boolean",    "Nil",
                                      "Null",     "Set",   "List",       "Collection", "Binary",
                                      "Member",   "Item",  "Block",      "ClassName",  "Position"};

}  // namespace

std::optional<std::u16string> ValueRef::asText() const {
  if (!is(NodeKind::Text)) return std::nullopt;
  return text();
}

std::optional<std::string> ValueRef::asUtf8() const {
  if (!is(NodeKind::Text)) return std::nullopt;
  std::u16string scratch;
  // The view may point into scratch, which therefore has to live until the conversion is done.
  return utf16ToUtf8(textView(scratch));
}

namespace detail {

void raiseWrongKind(NodeKind found, const char* wanted) {
  const bool integer = found == NodeKind::Integer || found == NodeKind::Int64;
  std::string message(wanted);
  // A whole number refused as "Integer" has the right kind but does not fit: Int64 gives
  // kOutOfRange alone, whereas Text gives "Integer", kExpectedTheValueIs, "Text".
  if (integer && message == "Integer") {
    message = kOutOfRange;
  } else {
    message.append(kExpectedTheValueIs).append(kKindNames[static_cast<int>(found)]);
  }
  throw EConvertError(std::move(message));
}

}  // namespace detail
}  // namespace pru::proptext

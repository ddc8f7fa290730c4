// The exception classes that the property text library raises, and the base of every failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace pru::proptext {

// Every failure is one of these: a message and the name of its class, which a program may show
// beside the message. The library uses no error codes.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : Exception("Exception", std::move(message)) {}

  const std::string& className() const noexcept { return className_; }
  const std::string& message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 protected:
  Exception(std::string className, std::string message)
      : className_(std::move(className)), message_(std::move(message)) {}

 private:
  std::string className_;
  std::string message_;
};

// Declares an exception class Name derived from Base whose className() is "Name"; for the
// library's classes and for programs that derive classes of their own.
// NOLINTBEGIN(bugprone-macro-parentheses): Name and Base are class names
#define PRU_PROPTEXT_EXCEPTION_CLASS(Name, Base)                            \
  class Name : public Base {                                                \
   public:                                                                  \
    explicit Name(std::string message) : Base(#Name, std::move(message)) {} \
                                                                            \
   protected:                                                               \
    Name(std::string className, std::string message)                        \
        : Base(std::move(className), std::move(message)) {}                 \
  };
// NOLINTEND(bugprone-macro-parentheses)

// Where in a text a fault lies: the line and the column (in bytes) from 1, the byte offset
// from 0. A line of 0: no place in a text is known.
struct TextPosition {
  std::int64_t line = 0;
  std::int64_t column = 0;
  std::size_t offset = 0;
};

// Declares an exception class Name derived from Exception that also carries a TextPosition.
// NOLINTBEGIN(bugprone-macro-parentheses): Name is a class name
#define PRU_PROPTEXT_POSITIONED_EXCEPTION_CLASS(Name)                             \
  class Name : public Exception {                                                 \
   public:                                                                        \
    explicit Name(std::string message) : Exception(#Name, std::move(message)) {}  \
    Name(std::string message, const TextPosition& at)                             \
        : Exception(#Name, std::move(message)), at_(at) {}                        \
                                                                                  \
    const TextPosition& position() const noexcept { return at_; }                 \
    std::int64_t line() const noexcept { return at_.line; }                       \
    std::int64_t column() const noexcept { return at_.column; }                   \
    std::size_t offset() const noexcept { return at_.offset; }                    \
                                                                                  \
   protected:                                                                     \
    Name(std::string className, std::string message, const TextPosition& at = {}) \
        : Exception(std::move(className), std::move(message)), at_(at) {}         \
                                                                                  \
   private:                                                                       \
    TextPosition at_;                                                             \
  };
// NOLINTEND(bugprone-macro-parentheses)

// A number that does not convert. Raised by the reader, it carries the number's place in the
// text (the message stays "'x' is not a valid integer value" and the like); raised by
// parseNumber on its own, no place (line 0).
PRU_PROPTEXT_POSITIONED_EXCEPTION_CLASS(EConvertError)
// Text that does not read: the message ends in "on line" and the line's number; position()
// is where the reader stopped: the token that does not fit, or the byte that breaks one.
PRU_PROPTEXT_POSITIONED_EXCEPTION_CLASS(EParserError)
PRU_PROPTEXT_EXCEPTION_CLASS(EStreamError, Exception)
PRU_PROPTEXT_EXCEPTION_CLASS(EFilerError, EStreamError)
// A tree that cannot be written (nested too deep).
PRU_PROPTEXT_EXCEPTION_CLASS(EWriteError, EFilerError)

}  // namespace pru::proptext

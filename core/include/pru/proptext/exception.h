// The exception classes that the property text library raises, and the base of every failure.
#pragma once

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

// A number that does not convert.
PRU_PROPTEXT_EXCEPTION_CLASS(EConvertError, Exception)
// Text that does not read: the message ends in "on line" and the line's number.
PRU_PROPTEXT_EXCEPTION_CLASS(EParserError, Exception)
PRU_PROPTEXT_EXCEPTION_CLASS(EStreamError, Exception)
PRU_PROPTEXT_EXCEPTION_CLASS(EFilerError, EStreamError)
// A tree that cannot be written (nested too deep).
PRU_PROPTEXT_EXCEPTION_CLASS(EWriteError, EFilerError)

}  // namespace pru::proptext

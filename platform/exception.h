// The exception classes through which every failure of the program travels.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace platform {

// Every failure is one of these: a message and the name of its class, which the
// start-up failure box shows. Nothing in the program uses error codes.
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

#define PRU_EXCEPTION_CLASS(Name, Base)                                     \
  class Name : public Base {                                                \
   public:                                                                  \
    explicit Name(std::string message) : Base(#Name, std::move(message)) {} \
                                                                            \
   protected:                                                               \
    Name(std::string className, std::string message)                        \
        : Base(std::move(className), std::move(message)) {}                 \
  };

// A silent failure: the application shows nothing for it.
PRU_EXCEPTION_CLASS(EAbort, Exception)
PRU_EXCEPTION_CLASS(EConvertError, Exception)
PRU_EXCEPTION_CLASS(EParserError, Exception)
PRU_EXCEPTION_CLASS(EStringListError, Exception)
PRU_EXCEPTION_CLASS(EComponentError, Exception)
PRU_EXCEPTION_CLASS(EInvalidOperation, Exception)
PRU_EXCEPTION_CLASS(EStreamError, Exception)
PRU_EXCEPTION_CLASS(EFCreateError, EStreamError)
PRU_EXCEPTION_CLASS(EFOpenError, EStreamError)
PRU_EXCEPTION_CLASS(EFilerError, EStreamError)
PRU_EXCEPTION_CLASS(EReadError, EFilerError)
PRU_EXCEPTION_CLASS(EWriteError, EFilerError)
PRU_EXCEPTION_CLASS(EClassNotFound, EFilerError)
PRU_EXCEPTION_CLASS(EHeapException, Exception)

#undef PRU_EXCEPTION_CLASS

// Running out of memory, wherever it happens: what a std::bad_alloc becomes. Its texts fit in
// the strings themselves, so raising it needs no more memory than the exception.
class EOutOfMemory : public EHeapException {
 public:
  EOutOfMemory() : EHeapException("EOutOfMemory", "Out of memory") {}
};

}  // namespace platform

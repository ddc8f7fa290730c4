// The failures of the file routines and their messages.
#include "platform/file_errors.h"

#include <string_view>

#include "platform/exception.h"
#include "platform/messages.h"

namespace platform {
namespace {

// The pattern must contain "%s": without it find gives npos and replace throws std::out_of_range.
// The name goes in as it is, so a "%" inside it has no effect.
std::string withName(std::string_view pattern, const std::string& name) {
  std::string message(pattern);
  message.replace(message.find("%s"), 2, name);
  return message;
}

// The program's own failure, of its own class and message, that also carries its cause.
template <typename Base>
class WithCause final : public Base {
 public:
  // The class name is passed in because the failure goes by its base's name; handlers for
  // EFCreateError or EFOpenError catch it as usual.
  WithCause(const char* className, std::string message, FileCause cause)
      : Base(className, std::move(message)), cause_(cause) {}
  FileCause cause() const noexcept { return cause_; }

 private:
  FileCause cause_;
};

}  // namespace

void raiseCannotCreate(const std::string& name, FileCause cause) {
  throw WithCause<EFCreateError>("EFCreateError", withName(kCannotCreateFile, name), cause);
}

void raiseCannotOpen(const std::string& name, FileCause cause) {
  throw WithCause<EFOpenError>("EFOpenError", withName(kCannotOpenFile, name), cause);
}

void raiseNoEnd(const std::string& name) {
  throw EReadError(withName(kNoEnd, name));
}

void raiseReadError() {
  throw EReadError(std::string(kStreamReadError));
}

void raiseWriteError() {
  throw EWriteError(std::string(kStreamWriteError));
}

// The two instantiations share no base that holds the cause, so each is tried in turn. A failure
// that is neither, such as an EReadError, keeps Unknown and gives the empty text, as does one
// raised without a cause.
std::string_view causeOf(const Exception& fault) {
  FileCause cause = FileCause::Unknown;
  if (const auto* created = dynamic_cast<const WithCause<EFCreateError>*>(&fault)) {
    cause = created->cause();
  } else if (const auto* opened = dynamic_cast<const WithCause<EFOpenError>*>(&fault)) {
    cause = opened->cause();
  }
  return cause == FileCause::TooManyOpenFiles ? kTooManyOpenFiles : std::string_view();
}

}  // namespace platform

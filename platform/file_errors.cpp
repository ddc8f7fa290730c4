// The failures of the file routines and their messages.
#include "platform/file_errors.h"

#include <string_view>

#include "platform/exception.h"
#include "platform/messages.h"

namespace platform {
namespace {

std::string withName(std::string_view pattern, const std::string& name) {
  std::string message(pattern);
  message.replace(message.find("%s"), 2, name);
  return message;
}

}  // namespace

void raiseCannotCreate(const std::string& name) {
  throw EFCreateError(withName(kCannotCreateFile, name));
}

void raiseCannotOpen(const std::string& name) {
  throw EFOpenError(withName(kCannotOpenFile, name));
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

}  // namespace platform

// Extended attributes copied from one open file to another.
#ifndef _WIN32

#include "platform/file_attributes_posix.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

// The names of the file's extended attributes; nothing when the file system keeps none, and
// false in `readable` when they cannot be listed.
std::vector<std::string> attributeNames(int fd, bool& readable) {
  readable = true;
  std::string list;
  for (;;) {
    // A null buffer of size 0 asks only for the length; the list can grow before the second call,
    // which then fails with ERANGE and sends the loop round for a new length.
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) {
      // ENOTSUP counts as an empty list, so copyAttributes goes on with nothing to set or nothing
      // to remove.
      readable = errno == ENOTSUP;
      return {};
    }
    list.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    if (got >= 0) {
      list.resize(static_cast<std::size_t>(got));
      break;
    }
    if (errno != ERANGE) {
      readable = false;
      return {};
    }
  }
  std::vector<std::string> names;
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t end = list.find('\0', at);
    // Names stand back to back, each ended by a null: in "user.a\0user.b\0" the first stops at 6
    // and the next starts at 7.
    const std::size_t stop = end == std::string::npos ? list.size() : end;
    if (stop > at) names.push_back(list.substr(at, stop - at));
    at = stop + 1;
  }
  return names;
}

// An empty value comes back as an empty string; nullopt means a failure, including a name that
// vanished after it was listed.
std::optional<std::string> attributeValue(int fd, const std::string& name) {
  std::string value;
  for (;;) {
    const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return value;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

}  // namespace

// Nothing is undone on failure, so false can leave the copy with some attributes already changed.
bool copyAttributes(int original, int copy) {
  bool readable = false;
  const std::vector<std::string> wanted = attributeNames(original, readable);
  if (!readable) return false;
  for (const std::string& name : wanted) {
    const std::optional<std::string> value = attributeValue(original, name);
    if (!value || ::fsetxattr(copy, name.c_str(), value->data(), value->size(), 0) != 0) {
      return false;
    }
  }
  // Listed only after the setting, so that what remains outside `wanted` is exactly what has to
  // go.
  const std::vector<std::string> present = attributeNames(copy, readable);
  if (!readable) return false;
  for (const std::string& name : present) {
    // ENODATA means that the attribute is already gone, which is the result wanted.
    if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() &&
        ::fremovexattr(copy, name.c_str()) != 0 && errno != ENODATA) {
      return false;
    }
  }
  return true;
}

}  // namespace platform

#endif  // _WIN32

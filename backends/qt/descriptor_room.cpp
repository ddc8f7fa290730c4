// Room for the file descriptors that a dialog opens, looked for before the dialog is made.
#include "backends/qt/descriptor_room.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "backends/qt/messages.h"
#include "platform/exception.h"

namespace backends::qt {
namespace {

// A descriptor opened to see that there is room for one, closed with its owner.
class TestDescriptor {
 public:
  // The kind of descriptor that each of Qt's threads opens first.
  TestDescriptor() : fd_(eventfd(0, EFD_CLOEXEC)), error_(fd_ < 0 ? errno : 0) {}
  ~TestDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  TestDescriptor(TestDescriptor&& other) noexcept : fd_(other.fd_), error_(other.error_) {
    other.fd_ = -1;
  }
  TestDescriptor(const TestDescriptor&) = delete;
  TestDescriptor& operator=(const TestDescriptor&) = delete;
  TestDescriptor& operator=(TestDescriptor&&) = delete;

  // What kept it from opening; 0 when it opened.
  int error() const { return error_; }

 private:
  int fd_;
  int error_;
};

}  // namespace

void requireFreeDescriptors(int count) {
  if (count <= 0) return;
  std::vector<TestDescriptor> held;
  held.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    switch (held.emplace_back().error()) {
      case 0:
        continue;
      case EMFILE:
        throw platform::Exception(std::string(kTooManyOpenFiles));
      case ENFILE:
        throw platform::Exception(std::string(kTooManyOpenFilesInSystem));
      case ENOMEM:
        throw platform::EOutOfMemory();
      default:
        // A system without such descriptors tells nothing of the room for others.
        return;
    }
  }
}

}  // namespace backends::qt

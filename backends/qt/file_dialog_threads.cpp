// Room for the threads of a file dialog, looked for before the dialog is made.
#include "backends/qt/file_dialog_threads.h"

#include <pthread.h>
#include <sys/mman.h>

#include <QThreadPool>
#include <cstddef>

#include "backends/qt/descriptor_room.h"
#include "platform/exception.h"

namespace backends::qt {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
// What the dialog takes beside the threads: its widgets, its folder's list, its painting.
constexpr std::size_t kRoomForTheDialog = 64 * kMiB;
// The guard below each thread's stack.
constexpr std::size_t kGuard = 64 * 1024;
// The address space that the C library reserves for the memory of a thread that allocates
// (an arena of its own), at most.
constexpr std::size_t kThreadArena = 64 * kMiB;
// The descriptors that a file dialog opens beside those of every window and of its threads:
// the watch of the folder shown, a folder being listed, the cache of the file types.
constexpr int kDescriptorsOfAFileDialog = 3;

// The stack of a thread that a program starts without asking for a size.
std::size_t defaultStackSize() {
  std::size_t size = 8 * kMiB;
  pthread_attr_t attributes;
  if (pthread_getattr_default_np(&attributes) == 0) {
    pthread_attr_getstacksize(&attributes, &size);
    pthread_attr_destroy(&attributes);
  }
  return size;
}

// Whether the address space can take that many more bytes: reserved, and given back at once.
bool addressSpaceFor(std::size_t bytes) {
  void* reserved =
      mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (reserved == MAP_FAILED) return false;
  munmap(reserved, bytes);
  return true;
}

void* nothing(void* /*unused*/) {
  return nullptr;
}

// Whether a thread can start at all (a limit of threads stops it, not only memory).
bool aThreadStarts() {
  pthread_t thread;
  if (pthread_create(&thread, nullptr, &nothing, nullptr) != 0) return false;
  pthread_join(thread, nullptr);
  return true;
}

}  // namespace

void requireRoomForFileDialog() {
  const QThreadPool& pool = *QThreadPool::globalInstance();
  const std::size_t defaultStack = defaultStackSize();
  const std::size_t poolStack = pool.stackSize() != 0 ? pool.stackSize() : defaultStack;
  // The folder's thread and every thread of the pool, as if none of them ran yet: each takes
  // its stack, and the memory it allocates may take an arena of its own before the next
  // thread's stack is made.
  const std::size_t poolThreads = static_cast<std::size_t>(pool.maxThreadCount());
  const std::size_t bytes = (defaultStack + kGuard + kThreadArena) +
                            poolThreads * (poolStack + kGuard + kThreadArena) + kRoomForTheDialog;
  if (!addressSpaceFor(bytes) || !aThreadStarts()) throw platform::EOutOfMemory();
  // Each of those threads opens a descriptor of its own to be woken by.
  requireFreeDescriptors(static_cast<int>(1 + poolThreads) + kDescriptorsOfAWindow +
                         kDescriptorsOfAFileDialog);
}

}  // namespace backends::qt

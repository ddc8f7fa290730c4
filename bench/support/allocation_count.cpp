// The replaceable global operator new and delete, counting the bytes in use while an
// allocation measurement is open. The state is global because operator new is.
#include "bench/support/allocation_count.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The counting state that all the operators and every AllocationMeasurement share. The counts are
// signed because a block taken before a measurement opens is still subtracted if it is freed
// during it, which can bring current below zero.
struct AllocationCount {
  std::atomic<bool> open{false};
  std::atomic<std::int64_t> current{0};
  std::atomic<std::int64_t> peak{0};
};

// Initialised at compile time, so an operator new called from another file's static constructor
// already finds valid state.
constinit AllocationCount allocationCount;

void* countedAllocate(std::size_t size) {
  // malloc(0) may return null, which the next line would take for exhausted memory, so an empty
  // request asks for one byte.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  if (allocationCount.open.load(std::memory_order_relaxed)) {
    const auto bytes = static_cast<std::int64_t>(malloc_usable_size(block));
    const std::int64_t now =
        allocationCount.current.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    std::int64_t peak = allocationCount.peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    while (now > peak &&
           !allocationCount.peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
  }
  return block;
}

void countedFree(void* block) noexcept {
  if (block == nullptr) return;
  if (allocationCount.open.load(std::memory_order_relaxed)) {
    // The size must be asked before std::free, while the block still exists.
    allocationCount.current.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)),
                                      std::memory_order_relaxed);
  }
  std::free(block);
}

}  // namespace

namespace bench_support {

AllocationMeasurement::AllocationMeasurement() {
  allocationCount.current.store(0, std::memory_order_relaxed);
  allocationCount.peak.store(0, std::memory_order_relaxed);
  allocationCount.open.store(true, std::memory_order_relaxed);
}

AllocationMeasurement::~AllocationMeasurement() {
  allocationCount.open.store(false, std::memory_order_relaxed);
}

std::int64_t AllocationMeasurement::currentBytes() const {
  return allocationCount.current.load();
}

std::int64_t AllocationMeasurement::peakBytes() const {
  return allocationCount.peak.load();
}

void AllocationMeasurement::restartPeak() const {
  // With 300 bytes in use after a peak of 900, the peak drops to 300 and climbs from there.
  allocationCount.peak.store(allocationCount.current.load());
}

}  // namespace bench_support

void* operator new(std::size_t size) {
  return countedAllocate(size);
}
void* operator new[](std::size_t size) {
  return countedAllocate(size);
}
void operator delete(void* block) noexcept {
  countedFree(block);
}
void operator delete[](void* block) noexcept {
  countedFree(block);
}
void operator delete(void* block, std::size_t) noexcept {
  countedFree(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  countedFree(block);
}

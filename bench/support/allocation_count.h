// Counting the heap in use while a measurement is open, and the most in use at once.
#pragma once

#include <cstdint>

namespace bench_support {

// Opens a measurement for its lifetime; counts start from zero. Every operator new and
// delete of the program is counted while one is open, by the bytes the allocator hands out
// (malloc_usable_size), so that slack in each block counts too. Memory that a library takes
// with malloc directly is not seen.
class AllocationMeasurement {
 public:
  AllocationMeasurement();
  ~AllocationMeasurement();
  AllocationMeasurement(const AllocationMeasurement&) = delete;
  AllocationMeasurement& operator=(const AllocationMeasurement&) = delete;

  std::int64_t currentBytes() const;
  std::int64_t peakBytes() const;
  // From now on the peak counts from the bytes in use now, for a step measured after others.
  void restartPeak() const;
};

}  // namespace bench_support

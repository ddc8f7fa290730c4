// Numbers elements so that equal elements, and only they, share a number: the classes that the
// sequence matching compares instead of the elements.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pru::proptext {

class ElementClasses {
 public:
  // Starts again, for at most n elements.
  void reset(std::size_t n) {
    slots_.assign(std::bit_ceil(2 * n + 2), Slot{0, kFree, 0});
    count_ = 0;
  }

  // The class of element, whose hash is given; same(other) tells whether element equals the
  // element other that stands for a class of the same hash.
  template <typename Same>
  std::uint32_t classOf(std::uint64_t hash, std::uint32_t element, Same&& same) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.element == kFree) {
        s = Slot{hash, element, count_};
        return count_++;
      }
      if (s.hash == hash && same(s.element)) return s.number;
    }
  }

 private:
  static constexpr std::uint32_t kFree = 0xFFFFFFFF;
  struct Slot {
    std::uint64_t hash;
    std::uint32_t element;
    std::uint32_t number;
  };
  std::vector<Slot> slots_;
  std::uint32_t count_ = 0;
};

}  // namespace pru::proptext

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
    // Linear probing with the table at most two thirds full; a slot holds a class's number and
    // the high half of its hash, and the class's first element stands aside, so that a diff
    // of long lists holds little beside its inputs.
    slots_.assign(std::bit_ceil(n + n / 2 + 2), Slot{0, kFree});
    first_.clear();
  }

  // The class of element, whose hash is given; same(other) tells whether element equals the
  // element other that stands for a class of the same hash.
  template <typename Same>
  std::uint32_t classOf(std::uint64_t hash, std::uint32_t element, Same&& same) {
    const std::size_t mask = slots_.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.number == kFree) {
        const auto number = static_cast<std::uint32_t>(first_.size());
        s = Slot{tag, number};
        first_.push_back(element);
        return number;
      }
      if (s.tag == tag && same(first_[s.number])) return s.number;
    }
  }

 private:
  static constexpr std::uint32_t kFree = 0xFFFFFFFF;
  struct Slot {
    std::uint32_t tag;
    std::uint32_t number;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> first_;  // the first element of each class
};

}  // namespace pru::proptext

// Names in property text keep at most 255 characters.
#pragma once

#include <cstddef>
#include <string_view>

namespace pru::proptext {

// Object and class names, whole property paths, identifier values and set elements.
inline constexpr std::size_t kMaxNameLength = 255;

// A name cut to its first 255 characters. A dotted name cut just after a point loses the
// point too, so that what is kept is still a name that can be written and read again.
inline std::string_view cutName(std::string_view name) {
  if (name.size() <= kMaxNameLength) return name;
  name = name.substr(0, kMaxNameLength);
  if (name.back() == '.') name.remove_suffix(1);
  return name;
}

}  // namespace pru::proptext

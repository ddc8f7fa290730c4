// How the tests print the backend's values when an expectation fails.
#pragma once

#include <ostream>

#include "platform/native.h"

namespace platform::native {

inline void PrintTo(const Bounds& b, std::ostream* os) {
  *os << "{" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << "}";
}

inline void PrintTo(const LogFont& f, std::ostream* os) {
  *os << "{\"" << f.faceName << "\", " << f.height << ", " << f.weight << ", " << f.italic << ", "
      << f.underline << ", " << f.strikeOut << ", " << f.charset << "}";
}

}  // namespace platform::native

// The name of a parameterised case from its label: the label's letters and digits.
#pragma once

#include <cctype>
#include <string>

namespace testing_support {

inline std::string testNameOfLabel(const char* label) {
  std::string name;
  for (const char* c = label; *c != 0; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
}

}  // namespace testing_support

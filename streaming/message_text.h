// Fills a message pattern: each %s or %d, in order, takes the next argument's text.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace streaming {

inline std::string fillMessage(std::string_view pattern,
                               std::initializer_list<std::string_view> arguments) {
  std::string message;
  auto next = arguments.begin();
  std::size_t from = 0;
  for (std::size_t at = pattern.find('%'); at != std::string_view::npos && next != arguments.end();
       at = pattern.find('%', from)) {
    if (at + 1 < pattern.size() && (pattern[at + 1] == 's' || pattern[at + 1] == 'd')) {
      message.append(pattern.substr(from, at - from));
      message.append(*next++);
      from = at + 2;
    } else {
      message.append(pattern.substr(from, at + 1 - from));
      from = at + 1;
    }
  }
  message.append(pattern.substr(from));
  return message;
}

}  // namespace streaming

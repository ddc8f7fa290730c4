// Parsing the script programs' command line.
#include "tools/pru-script/script_options.h"

#include <charconv>
#include <system_error>

namespace pru_script {

// Walks the arguments once, left to right, and gives up with nothing at the first one it cannot
// accept. A lone "-" is taken as the script's name because the option test needs more than one
// character.
std::optional<Options> parseOptions(const std::vector<std::string_view>& arguments) {
  Options options;
  bool scriptGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--show") {
      if (i + 1 == arguments.size()) return std::nullopt;
      const std::string_view value = arguments[++i];
      const char* end = value.data() + value.size();
      const auto [ptr, error] = std::from_chars(value.data(), end, options.showRequest);
      // Stopping short of the end means trailing characters, so "3x" is refused though 3 was read.
      if (error != std::errc() || ptr != end) return std::nullopt;
    } else if (argument.size() > 1 && argument.front() == '-') {
      return std::nullopt;
    } else {
      if (scriptGiven) return std::nullopt;
      options.script = std::string(argument);
      scriptGiven = true;
    }
  }
  return options;
}

}  // namespace pru_script

// UTF-16 and UTF-8, for texts that leave the program as JSON and come back from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace proptext::json {

// Appends the characters as UTF-8; false (and nothing appended) when a surrogate stands alone.
bool appendUtf8(std::string& out, std::u16string_view units);

// The UTF-16 units of well-formed UTF-8, or nothing.
std::optional<std::u16string> utf16Of(std::string_view utf8);

}  // namespace proptext::json

// The texts of the component model's faults: every message its exceptions carry is made from
// these, or from the property text library's and the platform's texts named here.
#pragma once

#include <string_view>

#include <pru/proptext/messages.h>
#include "platform/messages.h"

namespace streaming {

// The frame of a fault met on a line: the object's name (its class's when it has none), ".",
// the line's property path, and the fault.
inline constexpr std::string_view kErrorReading = "Error reading %s%s%s: %s";
inline constexpr std::string_view kPropertyDoesNotExist = "Property %s does not exist";
inline constexpr std::string_view kInvalidPropertyPath = "Invalid property path";
inline constexpr std::string_view kClassNotFound = "Class %s not found";
inline constexpr std::string_view kAncestorNotFound = "Ancestor for '%s' not found";
inline constexpr std::string_view kInvalidName = "'%s' is not a valid component name";

// Shared with the reader and the writer of property text: a value outside its type, and a
// tree nested deeper than the limit.
inline constexpr std::string_view kInvalidPropertyValue = pru::proptext::kInvalidPropertyValue;
inline constexpr std::string_view kNestingTooDeep = pru::proptext::kNestingTooDeep;
// Shared with the platform's names.
inline constexpr std::string_view kComponentExists = platform::kComponentExists;

}  // namespace streaming

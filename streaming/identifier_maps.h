// The identifier maps of the integer types that have them: colours, character sets, cursors.
#pragma once

#include "streaming/property_model.h"

namespace streaming {

// TColor: the named RGB colours, clNone, clDefault and the system colours. No two entries
// share a value. Values are the colour's 32 bits read as a signed integer, so the system
// colours (0x80000000 plus the system colour index) are negative.
const IdentMap& colorMap();

// TFontCharset: the Windows character set constants.
const IdentMap& charsetMap();

// TCursor: the standard cursors. crSizeAll and crSize share -22; crSizeAll comes first, so
// writing gives crSizeAll while reading accepts both.
const IdentMap& cursorMap();

// The value of a system colour by its index, as a colour property holds it.
constexpr std::int64_t systemColor(int index) {
  return static_cast<std::int32_t>(0x80000000u | static_cast<std::uint32_t>(index));
}

}  // namespace streaming

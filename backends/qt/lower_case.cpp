// The lower-casing of Windows-1252 text, as the system does it for single-byte text.
#include "backends/qt/lower_case.h"

namespace backends::qt {
namespace {

unsigned char lowerByte(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A:  // S caron
      return 0x9A;
    case 0x8C:  // OE
      return 0x9C;
    case 0x8E:  // Z caron
      return 0x9E;
    case 0x9F:  // Y diaeresis
      return 0xFF;
    default:
      return c;
  }
}

}  // namespace

std::string windows1252LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(lowerByte(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace backends::qt

// The lines that pru-script prints for dialogs and message boxes.
#include "tools/pru-script/output_lines.h"

#include "streaming/identifier_maps.h"

namespace pru_script {
namespace {

// A font's weight above this is bold.
constexpr int kRegularWeight = 400;

// Masks away all but the low eight bits, so a caller can pass a shifted colour without trimming
// it: 0x80FF gives "FF".
std::string hexByte(unsigned value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[(value >> 4) & 0xF], kDigits[value & 0xF]};
}

// Without the quotes, a face such as Courier New would run into the height that follows it.
std::string quotedWhenBlank(const std::string& word) {
  if (!word.empty() && word.find_first_of(" \t") == std::string::npos) return word;
  return "\"" + word + "\"";
}

}  // namespace

std::string fileDialogLine(const platform::native::FileDialogRequest& request) {
  std::string line = request.save ? "dialog save" : "dialog open";
  if (!request.fileName.empty()) line += " " + request.fileName;
  return line;
}

std::string colorDialogLine(const platform::native::ColorDialogRequest& request) {
  const platform::native::Rgb color = request.color;
  // Red is the lowest byte of the colour, so the bytes are written from low to high: 0x0080FF
  // prints as FF8000.
  return "dialog color " + hexByte(color) + hexByte(color >> 8) + hexByte(color >> 16);
}

std::string fontDialogLine(const platform::native::FontDialogRequest& request,
                           std::int64_t fontColor) {
  const platform::native::LogFont& font = request.font;
  std::string style;
  // The separator goes in front of each name but the first: bold and underlined give "fsBold,
  // fsUnderline", and a plain font leaves the set as [].
  const auto add = [&style](bool member, std::string_view name) {
    if (!member) return;
    if (!style.empty()) style += ", ";
    style += name;
  };
  add(font.weight > kRegularWeight, "fsBold");
  add(font.italic, "fsItalic");
  add(font.underline, "fsUnderline");
  add(font.strikeOut, "fsStrikeOut");
  // The colour printed is the caller's fontColor, not the request's own; one without a name in the
  // map is written in decimal.
  const std::optional<std::string_view> colorName = streaming::colorMap().nameOf(fontColor);
  return "dialog font " + quotedWhenBlank(font.faceName) + " " + std::to_string(font.height) +
         " [" + style + "] " + (colorName ? std::string(*colorName) : std::to_string(fontColor));
}

std::string messageLine(std::string_view caption, std::string_view text) {
  return "message " + std::string(caption) + ": " + std::string(text);
}

}  // namespace pru_script

// Splitting the memo's text into paragraphs and joining lines into a text.
#include "platform/memo_text.h"

namespace platform {

std::vector<std::string_view> splitParagraphs(std::string_view text) {
  std::vector<std::string_view> paragraphs;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      paragraphs.push_back(text.substr(start));
      break;
    }
    paragraphs.push_back(text.substr(start, end - start));
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return paragraphs;
}

void appendLineTo(std::string& text, std::string_view line) {
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += "\r\n";
  text += line;
  text += "\r\n";
}

std::string textOfLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace platform

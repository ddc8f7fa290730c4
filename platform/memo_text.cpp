// Splitting the memo's text into paragraphs and joining lines into a text.
#include "platform/memo_text.h"

namespace platform {

std::vector<std::string_view> splitParagraphs(std::string_view text) {
  std::vector<std::string_view> paragraphs;
  forEachParagraph(text, [&](std::string_view paragraph) { paragraphs.push_back(paragraph); });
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

bool isTextOfLines(std::string_view text, const std::vector<std::string>& lines) {
  std::size_t at = 0;
  for (const std::string& line : lines) {
    if (text.size() - at < line.size() + 2 || text.compare(at, line.size(), line) != 0 ||
        text.compare(at + line.size(), 2, "\r\n") != 0) {
      return false;
    }
    at += line.size() + 2;
  }
  return at == text.size();
}

}  // namespace platform

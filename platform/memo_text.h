// The memo's text as paragraphs: splitting at line breaks and joining with CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The paragraphs of a text: each ends at CR LF, CR or LF; the empty paragraph after a final
// break is not counted, and an empty text has none.
std::vector<std::string_view> splitParagraphs(std::string_view text);

// Calls visit with each paragraph of the text, as splitParagraphs finds them, in order.
template <typename Visit>
void forEachParagraph(std::string_view text, Visit&& visit) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      visit(text.substr(start));
      return;
    }
    visit(text.substr(start, end - start));
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
}

// Appends the line and CR LF to the text, after a CR LF when the text does not end in a line
// break.
void appendLineTo(std::string& text, std::string_view line);

// The text of the lines: each followed by CR LF, the last too, so that an empty last line
// stays a line.
std::string textOfLines(const std::vector<std::string>& lines);

// Whether the text is textOfLines(lines), found without building that text.
bool isTextOfLines(std::string_view text, const std::vector<std::string>& lines);

}  // namespace platform

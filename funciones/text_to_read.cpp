// Joining a property file's lines under the target's header, in one pass over the content.
#include "funciones/text_to_read.h"

#include "platform/string_list.h"
#include "platform/strings.h"

namespace funciones {

std::string textToRead(std::string_view content, std::string_view header) {
  std::string text;
  bool first = true;
  platform::TStringList::forEachLine(content, [&](std::string_view line) {
    if (first) {
      // Every later line takes no more room in the text than it and its break take in the
      // content, but for the LF after a last line that had no break.
      text.reserve(header.size() + 1 + (content.size() - line.size()) + 1);
      text += header;
      first = false;
    } else {
      text += line;
    }
    text += '\n';
  });
  if (first) platform::raiseIndexOutOfBounds(1);
  return text;
}

}  // namespace funciones

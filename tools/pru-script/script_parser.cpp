// The pru-script parser: words, numbers and quoted words, then one step a line.
#include "tools/pru-script/script_parser.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "tools/pru-script/messages.h"
#include "tools/pru-script/script_error.h"

namespace pru_script {
namespace {

// Turns script text into steps without running anything. parseScript feeds numbered lines to
// parseLine, which drops comments and blank lines, takes the text step from the raw line, and
// splits other lines into words for a helper chosen by the keyword. The helpers check word counts
// before they index, and throw EScriptError without a line number; parseLine catches it and adds
// the number. The first bad line therefore ends the parse and no partial list of steps is
// returned.
constexpr int kMaxColorPart = 255;
constexpr int kMaxCharset = 255;
constexpr int kMaxWeight = 1000;
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// Whether the word was quoted is not kept, so "italic" in quotes is still the option italic.
struct Word {
  std::string text;
};

// The words of a line, in order.
std::vector<Word> splitWords(std::string_view text) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (true) {
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i == text.size()) break;
    Word word;
    if (text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      // The search starts after the opening quote, so "" finds its close at i + 1 and yields an
      // empty word of length 0.
      if (close == std::string_view::npos) throw EScriptError(std::string(kUnterminatedQuote));
      word.text = std::string(text.substr(i + 1, close - i - 1));
      i = close + 1;
      // A closing quote must end the word: "a"b is refused rather than read as two words. A quote
      // inside an unquoted word, as in a"b, is an ordinary character.
      if (i < text.size() && !isBlank(text[i])) {
        throw EScriptError(std::string(kUnterminatedQuote));
      }
    } else {
      const std::size_t start = i;
      while (i < text.size() && !isBlank(text[i])) ++i;
      word.text = std::string(text.substr(start, i - start));
    }
    words.push_back(std::move(word));
  }
  return words;
}

// Being noreturn lets callers use it as a guard before indexing, and lets answerStep end with it
// instead of a return.
[[noreturn]] void expected(std::string_view usage) {
  throw EScriptError(std::string(kExpected) + std::string(usage));
}

// The whole word must be the number: from_chars stops at the first character it cannot use, so 12x
// fails on ptr != end. An empty word, a leading plus sign and a value too large for int fail as
// well.
std::optional<int> toInteger(const std::string& text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
  return value;
}

int integerOr(const std::string& text, int low, int high, std::string_view usage) {
  const std::optional<int> value = toInteger(text, low, high);
  if (!value) expected(usage);
  return *value;
}

// Three words from index 'at' as R G B.
Rgb rgbAt(const std::vector<Word>& words, std::size_t at, std::string_view usage) {
  // Checked before the lambda indexes words; with at = 2, five words are needed.
  if (at + 3 > words.size()) expected(usage);
  const auto part = [&](std::size_t i) {
    return static_cast<Rgb>(integerOr(words[at + i].text, 0, kMaxColorPart, usage));
  };
  // Red goes in the lowest byte: 255 128 0 gives 255 + 128 * 256 = 33023, or 0x000080FF.
  return part(0) | (part(1) << 8) | (part(2) << 16);
}

// The size is tested first, so words[1] exists when it is read. A quoted empty name is refused
// too.
std::string oneName(const std::vector<Word>& words, std::string_view usage) {
  if (words.size() != 2 || words[1].text.empty()) expected(usage);
  return words[1].text;
}

// The words answer and font are at 0 and 1, so the face is at 2 and the options start at 5, in any
// order. The height may be negative.
FontAnswer fontAnswer(const std::vector<Word>& words) {
  if (words.size() < 5) expected(kFontUsage);
  FontAnswer font;
  font.face = words[2].text;
  font.height = integerOr(words[3].text, kIntMin, kIntMax, kFontUsage);
  font.weight = integerOr(words[4].text, 0, kMaxWeight, kFontUsage);
  bool seenItalic = false;
  bool seenUnderline = false;
  bool seenStrikeOut = false;
  for (std::size_t i = 5; i < words.size(); ++i) {
    const std::string& option = words[i].text;
    // Called before the option is stored, so that a repeated option is an error instead of
    // silently replacing the first.
    const auto once = [&](bool seen) {
      if (seen) throw EScriptError(std::string(kRepeatedFontOption) + option);
    };
    if (option == "italic") {
      once(seenItalic);
      seenItalic = font.italic = true;
    } else if (option == "underline") {
      once(seenUnderline);
      seenUnderline = font.underline = true;
    } else if (option == "strikeout") {
      once(seenStrikeOut);
      seenStrikeOut = font.strikeOut = true;
    } else if (option == "charset") {
      // The optional itself records that the option was seen, so charset and color need no flag of
      // their own.
      once(font.charset.has_value());
      if (i + 1 >= words.size()) expected(kFontUsage);
      font.charset = integerOr(words[++i].text, 0, kMaxCharset, kFontUsage);
    } else if (option == "color") {
      once(font.color.has_value());
      // The parts are at i + 1 to i + 3. With color at 5 they are 6 to 8; i becomes 8 and the loop
      // goes on at 9.
      font.color = rgbAt(words, i + 1, kFontUsage);
      i += 3;
    } else {
      throw EScriptError(std::string(kUnknownFontOption) + option);
    }
  }
  return font;
}

AnswerStep answerStep(const std::vector<Word>& words) {
  if (words.size() < 2) expected(kAnswerUsage);
  const std::string& kind = words[1].text;
  if (kind == "file") {
    if (words.size() != 3) expected("answer file PATH");
    return {FileAnswer{words[2].text}};
  }
  if (kind == "cancel") {
    if (words.size() != 2) expected("answer cancel");
    return {CancelAnswer{}};
  }
  if (kind == "color") {
    if (words.size() != 5) expected(kColorUsage);
    return {ColorAnswer{rgbAt(words, 2, kColorUsage)}};
  }
  if (kind == "font") return {fontAnswer(words)};
  expected(kAnswerUsage);
}

// text LINE|LINE|...: everything after the blank that follows the keyword, blanks and quotes
// included.
TextStep textStep(std::string_view text, std::size_t keywordEnd) {
  TextStep step;
  // The keyword alone gives no lines, while the keyword and one blank give a single empty line.
  if (keywordEnd == text.size()) return step;
  // Just one blank is skipped; further ones belong to the first line of the text.
  std::string_view rest = text.substr(keywordEnd + 1);
  while (true) {
    // Each bar separates two lines, so a||b| gives four: a, an empty one, b and an empty one.
    const std::size_t bar = rest.find('|');
    step.lines.emplace_back(rest.substr(0, bar));
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  return step;
}

BoundsStep boundsStep(const std::vector<Word>& words) {
  if (words.size() != 5) expected(kBoundsUsage);
  BoundsStep step;
  step.left = integerOr(words[1].text, kIntMin, kIntMax, kBoundsUsage);
  step.top = integerOr(words[2].text, kIntMin, kIntMax, kBoundsUsage);
  // The position may be negative, but a width or height below 0 is refused.
  step.width = integerOr(words[3].text, 0, kIntMax, kBoundsUsage);
  step.height = integerOr(words[4].text, 0, kIntMax, kBoundsUsage);
  return step;
}

PrintStep printStep(const std::vector<Word>& words) {
  const std::string target = oneName(words, kPrintUsage);
  // The first point splits the word, so Memo1.Font.Color gives the name Memo1 and the path
  // Font.Color. Either half being empty is an error.
  const std::size_t dot = target.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == target.size()) expected(kPrintUsage);
  return PrintStep{target.substr(0, dot), target.substr(dot + 1)};
}

}  // namespace

std::optional<Step> parseLine(std::string_view text, int line) {
  // Done before the blank test, so that a line holding just a CR counts as blank.
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos || text[first] == '#') return std::nullopt;
  try {
    Step step;
    step.line = line;
    // The memo's text may hold anything, quotes too, so it is not split into words.
    const std::size_t keywordEnd = std::min(text.find_first_of(" \t", first), text.size());
    if (text.substr(first, keywordEnd - first) == "text") {
      step.action = textStep(text, keywordEnd);
      return step;
    }
    const std::vector<Word> words = splitWords(text);
    // front() is valid because a non-blank character was found above, which makes at least one
    // word.
    const std::string& keyword = words.front().text;
    if (keyword == "click") {
      step.action = ClickStep{oneName(words, kClickUsage)};
    } else if (keyword == "answer") {
      step.action = answerStep(words);
    } else if (keyword == "bounds") {
      step.action = boundsStep(words);
    } else if (keyword == "focus") {
      step.action = FocusStep{oneName(words, kFocusUsage)};
    } else if (keyword == "dump") {
      step.action = DumpStep{oneName(words, kDumpUsage)};
    } else if (keyword == "print") {
      step.action = printStep(words);
    } else if (keyword == "file") {
      step.action = FileStep{oneName(words, kFileUsage)};
    } else {
      throw EScriptError(std::string(kUnknownStep) + keyword);
    }
    return step;
  } catch (const EScriptError& e) {
    throw e.atLine(line);
  }
}

std::vector<Step> parseScript(std::istream& in) {
  std::vector<Step> steps;
  std::string text;
  // The count also advances over comments and blank lines, so that errors name the line as an
  // editor shows it.
  for (int line = 1; std::getline(in, text); ++line) {
    if (std::optional<Step> step = parseLine(text, line)) steps.push_back(std::move(*step));
  }
  return steps;
}

}  // namespace pru_script

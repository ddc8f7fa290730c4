// Integers at the ends of what a property file can give, read one property at a time onto the
// live memo and window: the cases that every backend's tests go through, and the saving and
// reading back that each of them must survive.
#pragma once

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "funciones/funciones.h"
#include "funciones/nested_block_cut.h"
#include "platform/component.h"

namespace testing_support {

struct ExtremeCase {
  bool window;           // read onto the window, else onto the memo
  const char* property;  // as the file writes it: "Font.Height", "ClientWidth"
  int value;
};

// Every font and bounds property of the memo and of the window (and the height of "0" that a
// window file holds for the window's scale check) with INT_MIN, INT_MAX, -1 and 0.
inline std::vector<ExtremeCase> extremeCases() {
  static const char* const kBoth[] = {"Font.Height", "Font.Size", "Left", "Top", "Width", "Height"};
  static const char* const kWindowOnly[] = {"ClientWidth", "ClientHeight", "TextHeight"};
  std::vector<ExtremeCase> cases;
  for (const int value : {INT_MIN, INT_MAX, -1, 0}) {
    for (const char* property : kBoth) {
      cases.push_back({false, property, value});
      cases.push_back({true, property, value});
    }
    for (const char* property : kWindowOnly) cases.push_back({true, property, value});
  }
  return cases;
}

// "Memo1.Font.Height = -2147483648", as a failing case shows itself.
inline void PrintTo(const ExtremeCase& c, std::ostream* out) {
  *out << (c.window ? "Pru." : "Memo1.") << c.property << " = " << c.value;
}

// "Memo1_FontHeight_INT_MIN": a test name for the case.
inline std::string extremeCaseName(const ExtremeCase& c) {
  std::string name = c.window ? "Pru_" : "Memo1_";
  for (const char* p = c.property; *p != 0; ++p) {
    if (*p != '.') name += *p;
  }
  switch (c.value) {
    case INT_MIN:
      return name + "_INT_MIN";
    case INT_MAX:
      return name + "_INT_MAX";
    case -1:
      return name + "_minus_1";
    default:
      return name + "_" + std::to_string(c.value);
  }
}

// The object's own property lines of a property text, each followed by CR LF: what stands
// between its header and its first nested block (or its end).
inline std::string ownLines(std::string_view text) {
  std::string own;
  std::size_t start = text.find('\n');
  while (start != std::string_view::npos && start + 1 < text.size()) {
    const std::size_t end = text.find('\n', start + 1);
    std::string_view line = text.substr(start + 1, end - start - 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == "end" || funciones::opensNestedBlock(line)) break;
    own.append(line).append("\r\n");
    start = end;
  }
  return own;
}

// The same without the line NAME and the items of its list, when it holds one.
inline std::string ownLinesWithout(std::string_view text, std::string_view name) {
  std::string own = ownLines(text);
  const std::string start = "  " + std::string(name) + " = ";
  std::size_t at = own.rfind(start, 0) == 0 ? 0 : own.find("\n" + start);
  if (at == std::string::npos) return own;
  if (at != 0) ++at;
  std::size_t end = own.find("\r\n", at);
  // A list goes on up to the line that closes it.
  if (own.compare(end - 1, 1, "(") == 0) end = own.find(")\r\n", end) + 1;
  return own.erase(at, end + 2 - at);
}

// The value of the object's own line NAME as written, or "" when it has no such line.
inline std::string ownValue(std::string_view text, std::string_view name) {
  const std::string own = "\n" + ownLines(text);
  const std::string prefix = "\n  " + std::string(name) + " = ";
  const std::size_t at = own.find(prefix);
  if (at == std::string::npos) return "";
  const std::size_t from = at + prefix.size();
  return own.substr(from, own.find('\r', from) - from);
}

// A line of the saved text and the value it must hold.
struct SavedLine {
  std::string name;
  std::string value;
};

// What the saved text holds where the live objects, not the backend, decide: the memo keeps
// every bounds value that it is given and the font every height (a size in points becomes
// the height -MulDiv(size, 96, 72), 1 where MulDiv passes int). Nothing for the window's
// bounds and measures, which its backend decides.
inline std::optional<SavedLine> keptByTheLiveObject(const ExtremeCase& c) {
  const std::string property = c.property;
  if (property == "Font.Size") return SavedLine{"Font.Height", c.value == 0 ? "0" : "1"};
  if (property == "Font.Height" || !c.window) return SavedLine{property, std::to_string(c.value)};
  return std::nullopt;
}

// What a case leaves: the object's text saved after the reading, and the one saved after its
// own lines were read back onto it.
struct ExtremeOutcome {
  std::string saved;
  std::string savedAgain;
};

inline ExtremeOutcome readSaveAndReadBack(platform::TComponent& target, const ExtremeCase& c) {
  funciones::TextoAComponente(target, "object Target: TTarget\r\n  " + std::string(c.property) +
                                          " = " + std::to_string(c.value) + "\r\nend\r\n");
  ExtremeOutcome outcome;
  outcome.saved = funciones::ComponenteATexto(target);
  funciones::TextoAComponente(target,
                              "object Target: TTarget\r\n" + ownLines(outcome.saved) + "end\r\n");
  outcome.savedAgain = funciones::ComponenteATexto(target);
  return outcome;
}

}  // namespace testing_support

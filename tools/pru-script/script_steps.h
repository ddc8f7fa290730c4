// The steps of a pru-script script, as the parser produces them and a runner carries them
// out; they know nothing of any backend.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pru_script {

// An RGB colour as 0x00BBGGRR.
using Rgb = std::uint32_t;

// The answers that the user gives the next dialog that opens.
struct FileAnswer {  // confirms this name in a file dialog
  std::string path;
  bool operator==(const FileAnswer&) const = default;
};
struct CancelAnswer {  // cancels any dialog
  bool operator==(const CancelAnswer&) const = default;
};
struct ColorAnswer {  // confirms this colour in the colour dialog
  Rgb color = 0;
  bool operator==(const ColorAnswer&) const = default;
};
struct FontAnswer {  // confirms this font in the font dialog
  std::string face;
  int height = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  // The user changed the script to this character set; nothing: the script was not touched.
  std::optional<int> charset;
  // The user changed the colour selection to this colour; nothing: it was not touched.
  std::optional<Rgb> color;
  bool operator==(const FontAnswer&) const = default;
};
using DialogAnswer = std::variant<FileAnswer, CancelAnswer, ColorAnswer, FontAnswer>;

// click NAME
struct ClickStep {
  std::string name;
  bool operator==(const ClickStep&) const = default;
};
// answer ...
struct AnswerStep {
  DialogAnswer answer;
  bool operator==(const AnswerStep&) const = default;
};
// text LINE|LINE|...: the memo's new lines, in UTF-8 as the script holds them.
struct TextStep {
  std::vector<std::string> lines;
  bool operator==(const TextStep&) const = default;
};
// bounds L T W H
struct BoundsStep {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const BoundsStep&) const = default;
};
// focus NAME
struct FocusStep {
  std::string name;
  bool operator==(const FocusStep&) const = default;
};
// dump NAME
struct DumpStep {
  std::string name;
  bool operator==(const DumpStep&) const = default;
};
// print NAME.PROP
struct PrintStep {
  std::string name;
  std::string path;  // one property or several joined by points
  bool operator==(const PrintStep&) const = default;
};

// file PATH: a file's lines, as the program left it.
struct FileStep {
  std::string path;
  bool operator==(const FileStep&) const = default;
};

struct Step {
  using Action = std::variant<ClickStep, AnswerStep, TextStep, BoundsStep, FocusStep, DumpStep,
                              PrintStep, FileStep>;
  int line = 0;  // the script's line, from 1
  Action action;
  bool operator==(const Step&) const = default;
};

}  // namespace pru_script

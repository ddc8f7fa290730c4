// TMemoStrings: the memo's lines as a string list over the memo's text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/memo_lines.h"
#include "platform/strings.h"

namespace platform {

class TCustomMemo;

// Count and Get read the lines as the memo lays them out (a wrapped paragraph is several
// lines; no empty line after a final break; at most 4096 characters each). Insert, Delete,
// Clear and SetStrings rewrite the memo's text, every line followed by CR LF: a string added
// at the end is appended to the text; any other insertion or deletion makes the text the
// lines as laid out, so that a wrapped paragraph becomes separate lines (a deletion from a
// text that already is its lines removes only that line).
class TMemoStrings : public TStrings {
 public:
  explicit TMemoStrings(TCustomMemo& memo) : memo_(memo) {}

  std::string_view ClassName() const override { return "TMemoStrings"; }

  int Count() const override;
  std::string Get(int index) const override;
  std::vector<std::string> ToVector() const override;
  // The lines as laid out, without a copy; the reference holds while the memo is unchanged.
  const MemoLines& laidOutLines() const;
  void Insert(int index, std::string s) override;
  // Appends to the text without laying it out again.
  void Add(std::string s) override;
  void Delete(int index) override;
  void Clear() override;
  // The text becomes the strings, each followed by CR LF, in one step.
  void SetStrings(std::vector<std::string> strings) override;
  // The text becomes the given one, whose lines each end in CR LF; the memo takes it over.
  void SetText(std::string text);

 private:
  TCustomMemo& memo_;
};

}  // namespace platform

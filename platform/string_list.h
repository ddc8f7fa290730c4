// TStringList: the line list held in memory, which can be saved to a file and filled from one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/memo_text.h"
#include "platform/strings.h"

namespace platform {

class TStringList : public TStrings {
 public:
  TStringList() = default;

  std::string_view ClassName() const override { return "TStringList"; }

  int Count() const override { return static_cast<int>(lines_.size()); }
  std::string Get(int index) const override;
  void Insert(int index, std::string s) override;
  void Delete(int index) override;
  void Clear() override { lines_.clear(); }

  // Replaces the whole content by the lines of the file (see splitLines). The name is used
  // as given. EFOpenError when the file cannot be opened; the list is then unchanged.
  void LoadFromFile(const std::string& name);
  // Replaces the file, or creates it, with every line followed by CR LF, the last too, byte
  // for byte. EFCreateError or EWriteError when that fails (see replaceFile).
  void SaveToFile(const std::string& name) const;
  // The same with the new content of a file being replaced, which stays in its place until
  // the replacement is committed.
  void LoadFromFile(const FileReplacement& file);
  void SaveToFile(FileReplacement& file) const;

  // Splits a file's content into lines: a line ends at CR, LF or CR LF (after a line one CR
  // and then one LF are skipped, so LF CR is two breaks); a break at the very end yields no
  // further line; a NUL byte ends the content.
  static std::vector<std::string> splitLines(std::string_view content);
  // Calls visit with each line of a file's content, split as splitLines splits it.
  template <typename Visit>
  static void forEachLine(std::string_view content, Visit&& visit) {
    forEachParagraph(content.substr(0, content.find('\0')), visit);
  }

 private:
  std::vector<std::string> lines_;
};

}  // namespace platform

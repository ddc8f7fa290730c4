// The names under the folder that a script runs in, written relative to it in what the script
// prints: the real file dialogs return full paths, so that a name confirmed as "memo.txt"
// comes back as "/the/run/folder/memo.txt", and a script prints it as "memo.txt" on every
// backend. And the other way: a relative name that a script answers is typed as the path
// under the folder.
#pragma once

#include <string>
#include <string_view>

namespace pru_script {

class RunFolderNames {
 public:
  // The folder, with or without a separator at its end.
  explicit RunFolderNames(std::string folder);

  // The text with every path that begins with the folder and a separator written without
  // them.
  std::string relative(std::string_view text) const;
  // The path as the program, running in the folder, takes it: an absolute or an empty path
  // as it is, a relative one under the folder. So an answer names the same file whatever
  // folder the dialog that takes it shows.
  std::string absolute(std::string_view path) const;

 private:
  std::string prefix_;  // the folder and its separator
};

}  // namespace pru_script

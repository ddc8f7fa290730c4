// The names under the folder that a script runs in, written relative to it.
#include "tools/pru-script-qt/run_folder_names.h"

namespace pru_script {

RunFolderNames::RunFolderNames(std::string folder) : prefix_(std::move(folder)) {
  if (prefix_.empty() || prefix_.back() != '/') prefix_ += '/';
}

std::string RunFolderNames::relative(std::string_view text) const {
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = text.find(prefix_); at != std::string_view::npos;
       at = text.find(prefix_, from)) {
    result.append(text.substr(from, at - from));
    from = at + prefix_.size();
  }
  result.append(text.substr(from));
  return result;
}

std::string RunFolderNames::absolute(std::string_view path) const {
  if (path.empty() || path.front() == '/') return std::string(path);
  return prefix_ + std::string(path);
}

}  // namespace pru_script

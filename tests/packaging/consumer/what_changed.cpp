// Prints the changes from one property text file to another, one a line, as proptext diff
// does, or the reader's message on standard error and exit 1.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "changes/tree_diff.h"
#include "platform/exception.h"
#include "streaming/text_reader.h"

namespace {

std::string contentOf(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  try {
    const auto old = streaming::readPropertyText(contentOf(argv[1]));
    const auto now = streaming::readPropertyText(contentOf(argv[2]));
    for (const changes::Change& change : changes::diffTrees(old, now)) {
      std::string line;
      changes::appendChangeLine(line, change);
      std::cout << line << '\n';
    }
    return 0;
  } catch (const platform::Exception& e) {
    std::cerr << e.className() << ": " << e.message() << '\n';
    return 1;
  }
}

// Prints the changes from one property text file to another, one a line, as proptext diff
// does, or the reader's message on standard error and exit 1.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <pru/proptext/exception.h>
#include <pru/proptext/reader.h>
#include <pru/proptext/tree_diff.h>

namespace {

std::string contentOf(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  try {
    const auto old = pru::proptext::readPropertyText(contentOf(argv[1]));
    const auto now = pru::proptext::readPropertyText(contentOf(argv[2]));
    for (const pru::proptext::Change& change : pru::proptext::diffTrees(old, now)) {
      std::string line;
      pru::proptext::appendChangeLine(line, change);
      std::cout << line << '\n';
    }
    return 0;
  } catch (const pru::proptext::Exception& e) {
    std::cerr << e.className() << ": " << e.message() << '\n';
    return 1;
  }
}

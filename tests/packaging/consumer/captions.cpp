// Prints the Caption of every component that has one, as "NAME: CAPTION" in UTF-8, one a
// line, in file order; or the reader's fault and exit 1.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <pru/proptext.h>

namespace pt = pru::proptext;

void printCaptions(pt::BlockRef block) {
  for (pt::LineRef line : block.properties()) {
    if (line.path() == "Caption") {
      std::cout << block.name() << ": " << line.value().value_or(std::string("?")) << '\n';
    }
  }
  for (pt::BlockRef child : block.children()) printCaptions(child);
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  const pt::ReadResult read =
      pt::tryReadPropertyText(std::string{std::istreambuf_iterator<char>(in), {}});
  if (!read) {
    std::cerr << argv[1] << ':' << read.error().position.line << ": " << read.error().message
              << '\n';
    return 1;
  }
  printCaptions(read->root());
  return 0;
}

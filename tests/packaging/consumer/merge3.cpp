// Merges what OURS and THEIRS changed from BASE: the merged text on standard output, each
// conflict as "conflict: PATH: REASON" on standard error, and exit 1 when there is one.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <pru/proptext.h>

namespace pt = pru::proptext;

pt::PropertyTree readFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return pt::readPropertyText(std::string{std::istreambuf_iterator<char>(in), {}});
}

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  try {
    const pt::PropertyTree base = readFile(argv[1]);
    const pt::PropertyTree ours = readFile(argv[2]);
    const pt::PropertyTree theirs = readFile(argv[3]);
    const pt::MergeResult merged = pt::mergeTrees(base, ours, theirs);
    std::cout << merged.text.view();
    for (const pt::Conflict& c : merged.conflicts) {
      std::cerr << "conflict: " << c.path << ": " << c.reason << '\n';
    }
    return merged.conflicts.empty() ? 0 : 1;
  } catch (const pt::EParserError& e) {
    std::cerr << e.className() << " at " << e.line() << ':' << e.column() << ": " << e.message()
              << '\n';
    return 2;
  }
}

// Reads one property text from standard input and writes it again to standard output, or
// prints the reader's message on standard error and exits 1.
#include <iostream>
#include <iterator>
#include <string>

#include <pru/proptext/exception.h>
#include <pru/proptext/reader.h>
#include <pru/proptext/writer.h>

int main() {
  std::ios::sync_with_stdio(false);
  const std::string text{std::istreambuf_iterator<char>(std::cin), {}};
  try {
    std::cout << pru::proptext::writePropertyText(pru::proptext::readPropertyText(text));
    return 0;
  } catch (const pru::proptext::Exception& e) {
    std::cerr << e.className() << ": " << e.message() << '\n';
    return 1;
  }
}

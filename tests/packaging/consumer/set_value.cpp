// Sets one value of a property text file in place and writes the file back, every other
// byte as it was: set_value FILE PATH VALUE, VALUE as property text writes it (-13, 'Hi').
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <pru/proptext.h>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  try {
    std::string content;
    {
      std::ifstream in(argv[1], std::ios::binary);
      content.assign(std::istreambuf_iterator<char>(in), {});
    }
    pru::proptext::EditableText text(std::move(content));
    text.setFromText(argv[2], argv[3], pru::proptext::EditableText::IfMissing::AddLine);
    std::ofstream(argv[1], std::ios::binary) << text.text();
    return 0;
  } catch (const pru::proptext::Exception& e) {
    std::cerr << e.className() << ": " << e.message() << '\n';
    return 1;
  }
}

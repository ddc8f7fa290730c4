// The Windows program's version resource: the product's name, a description, and one version
// written alike in the fixed numbers and in the texts that Explorer shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

namespace {

struct ModuleFreer {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFreer>;

constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;

std::size_t alignUp(std::size_t offset) {
  return (offset + 3) & ~std::size_t{3};
}

std::string narrow(const char16_t* text) {
  std::string out;
  for (; *text != 0; ++text) out += static_cast<char>(*text);
  return out;
}

// One block of the resource: its length, its value's length, its type (1: text), its key,
// its value, then its child blocks, each aligned to four bytes.
struct Block {
  const std::byte* data;
  std::uint16_t length() const { return word(0); }
  std::uint16_t valueLength() const { return word(2); }
  bool textValue() const { return word(4) == 1; }
  const char16_t* key() const { return reinterpret_cast<const char16_t*>(data + 6); }
  std::size_t valueOffset() const {
    std::size_t offset = 6;
    while (word(offset) != 0) offset += 2;
    return alignUp(offset + 2);
  }
  std::size_t childrenOffset() const {
    const std::size_t bytes = textValue() ? valueLength() * 2u : valueLength();
    return alignUp(valueOffset() + bytes);
  }
  std::uint16_t word(std::size_t at) const {
    std::uint16_t w;
    std::memcpy(&w, data + at, sizeof w);
    return w;
  }
};

// Every text value below `block`, by key ("ProductName", ...).
void collectTexts(Block block, std::map<std::string, std::string>& texts) {
  if (block.textValue() && block.valueLength() > 0) {
    texts[narrow(block.key())] =
        narrow(reinterpret_cast<const char16_t*>(block.data + block.valueOffset()));
  }
  for (std::size_t at = block.childrenOffset(); at < block.length();) {
    const Block child{block.data + at};
    if (child.length() == 0) break;
    collectTexts(child, texts);
    at = alignUp(at + child.length());
  }
}

TEST(VersionResource, NamesTheProductAndOneVersion) {
  const Module module(LoadLibraryExA(PRU_EXECUTABLE, nullptr, LOAD_LIBRARY_AS_DATAFILE));
  ASSERT_NE(module, nullptr);
  const HRSRC found = FindResourceA(module.get(), MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(16));
  ASSERT_NE(found, nullptr) << "pru.exe has no version resource";
  const Block root{static_cast<const std::byte*>(LockResource(LoadResource(module.get(), found)))};
  ASSERT_EQ(narrow(root.key()), "VS_VERSION_INFO");

  std::uint32_t fixed[4];  // signature, structure version, file version high and low
  std::memcpy(fixed, root.data + root.valueOffset(), sizeof fixed);
  ASSERT_EQ(fixed[0], kFixedInfoSignature);
  const std::string numbers = std::to_string(fixed[2] >> 16) + "." +
                              std::to_string(fixed[2] & 0xFFFF) + "." +
                              std::to_string(fixed[3] >> 16);

  std::map<std::string, std::string> texts;
  collectTexts(root, texts);
  EXPECT_EQ(texts["ProductName"], "Pru");
  EXPECT_EQ(texts["OriginalFilename"], "pru.exe");
  EXPECT_FALSE(texts["FileDescription"].empty());
  EXPECT_EQ(texts["FileVersion"], numbers);
  EXPECT_EQ(texts["ProductVersion"], numbers);
}

}  // namespace

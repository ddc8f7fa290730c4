// The reader's two stages against the reference reader: every kernel, small chunks that cut
// tokens anywhere, windows cut across chunks, and texts mutated at random.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <pru/proptext/reader.h>
#include "platform/exception.h"
#include "reader/stages.h"
#include "reader/token_index.h"
#include "reference/reference_reader.h"

namespace {

using pru::proptext::BlockKernel;
using pru::proptext::PropertyTree;
using pru::proptext::TokenIndex;

// Every form of value and block, with the tokens that end inside a run (12abc, $FFx) and
// texts longer than a line of the writer's.
constexpr char kEveryForm[] =
    "object Form1: TForm1 [3]\r\n"
    "  Left = 192\r\n"
    "  Font . Name = 'MS Sans Serif'\r\n"
    "  Font.Style = [fsBold, fsItalic]\r\n"
    "  Caption = 'it''s '#243'k'#13#10 + 'second'+#65\r\n"
    "  Hint = \r\n"
    "    'a text of more than sixty-four characters, as the writer puts in one line ' +\r\n"
    "    'and the rest'\r\n"
    "  Items = (1 -11 2147483648 $FF 1.5 -2.5E-3 15000c 1.5d 0.1s 12abc $FFx 007 -0)\r\n"
    "  Focus = Root.Edit12\r\n"
    "  OnClick = Button1Click\r\n"
    "  Flags = [1, $2, -3]\r\n"
    "  Data = {0A1B2C3D 4E5F\r\n"
    "    00FF}\r\n"
    "  Columns = <\r\n"
    "    item\r\n"
    "      Caption = 'x'\r\n"
    "      Width = 40\r\n"
    "    end\r\n"
    "    item [5]\r\n"
    "    end>\r\n"
    "  Empty = ''\r\n"
    "  Nothing = nil\r\n"
    "  Truth = TRUE\r\n"
    "  object Button1: TButton\r\n"
    "    Caption = #8364\r\n"
    "  end\r\n"
    "  inherited Frame1: TFrame\r\n"
    "  end\r\n"
    "end\r\n"
    "garbage";

// One fault each, at a token of its own kind.
const char* const kFaults[] = {
    "object A: TA\r\n  P = 'abc\r\n  Q = 1\r\nend",
    "object A: TA\r\n  P = 'abc'#13'de",
    "object A: TA\r\n  P = 'abc' + 1\r\nend",
    "object A: TA\r\n  P = {0A1B 2C3\r\n  }\r\nend",
    "object A: TA\r\n  P = {0A1B\r\n    0G}\r\nend",
    "object A: TA\r\n  P = 1.2.3\r\nend",
    "object A: TA\r\n  P = 99999999999999999999\r\nend",
    "object A: TA\r\n  P = Pru.\r\nend",
    "object A: TA\r\n  P = [a b]\r\nend",
    "object A: TA\r\n  P = <item [x] end>\r\nend",
    "object A: TA\r\n  P = 12s5\r\nend",
    "object A: TA\r\n  Font . = 1\r\nend",
    "object A: TA\r\n  object B: TB\r\n  end\r\n  Left = 1\r\nend",
    "object A: TA\r\nend 'abc",
};

std::vector<BlockKernel> kernels() {
  std::vector<BlockKernel> out;
  for (const auto kernel : {BlockKernel::Portable, BlockKernel::Sse2, BlockKernel::Avx2}) {
    if (pru::proptext::hasBlockKernel(kernel)) out.push_back(kernel);
  }
  return out;
}

// "EParserError: message", and so on, or "" when nothing was raised.
template <typename Call>
std::string outcomeOf(Call call) {
  try {
    call();
    return {};
  } catch (const platform::Exception& e) {
    return e.className() + ": " + e.message();
  }
}

bool sameTree(const PropertyTree& a, const PropertyTree& b) {
  if (a.nodes().size() != b.nodes().size() || a.names() != b.names() || a.bytes() != b.bytes())
    return false;
  for (std::size_t i = 0; i < a.nodes().size(); ++i) {
    if (std::memcmp(&a.nodes()[i], &b.nodes()[i], sizeof(pru::proptext::Node)) != 0) return false;
    if (a.nameOf(i) != b.nameOf(i)) return false;  // a long name's size is kept apart
  }
  return true;
}

// Reads and checks text on every kernel with each chunk size, and expects the reference's
// tree or its fault.
void expectAsTheReference(const std::string& text, std::initializer_list<std::size_t> chunks) {
  pru::proptext::reference::TextReader reference;
  const PropertyTree* expected = nullptr;
  const std::string expectedOutcome = outcomeOf([&] { expected = &reference.read(text); });
  for (const BlockKernel kernel : kernels()) {
    for (const std::size_t chunk : chunks) {
      TokenIndex index(kernel, chunk);
      PropertyTree tree;
      const std::string read =
          outcomeOf([&] { pru::proptext::readPropertyText(text, index, tree); });
      const std::string checked = outcomeOf([&] { pru::proptext::checkPropertyText(text, index); });
      ASSERT_EQ(read, expectedOutcome)
          << "kernel " << static_cast<int>(kernel) << ", chunk " << chunk << ":\n"
          << text;
      ASSERT_EQ(checked, expectedOutcome)
          << "kernel " << static_cast<int>(kernel) << ", chunk " << chunk << ":\n"
          << text;
      if (read.empty()) {
        ASSERT_TRUE(sameTree(tree, *expected))
            << "kernel " << static_cast<int>(kernel) << ", chunk " << chunk << ":\n"
            << text;
      }
    }
  }
}

// Every kernel indexes text into the same token starts.
std::vector<std::uint64_t> startsOf(std::string_view text, BlockKernel kernel, std::size_t chunk) {
  TokenIndex index(kernel, chunk);
  index.start(text);
  std::vector<std::uint64_t> starts;
  do {
    index.indexNextChunk();
    for (std::size_t i = 0; i < index.size(); ++i)
      starts.push_back(static_cast<std::uint64_t>(index.base() + index.entries()[i] - text.data()));
  } while (!index.finished());
  return starts;
}

// A small, fixed sequence for the mutations.
class Sequence {
 public:
  std::uint64_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

 private:
  std::uint64_t state_ = 0x2545F4914F6CDD1D;
};

// The bytes that decide tokens, and some that no token holds (a NUL among them).
constexpr char kTokenByteList[] = "'#$-+.0123456789eEcsdxAZ_ \t\r\n\0{}()[]<>=:,\x80\xF3";
constexpr std::string_view kTokenBytes(kTokenByteList, sizeof kTokenByteList - 1);

std::string mutated(std::string text, Sequence& sequence) {
  const std::size_t changes = 1 + sequence.below(3);
  for (std::size_t i = 0; i < changes && !text.empty(); ++i) {
    const std::size_t at = sequence.below(text.size());
    const char byte = kTokenBytes[sequence.below(kTokenBytes.size())];
    switch (sequence.below(3)) {
      case 0:
        text[at] = byte;
        break;
      case 1:
        text.insert(at, 1, byte);
        break;
      default:
        text.erase(at, 1);
        break;
    }
  }
  return text;
}

TEST(TextReaderStages, EveryKernelFindsTheSameTokenStarts) {
  Sequence sequence;
  std::vector<std::string> texts = {kEveryForm};
  for (const char* fault : kFaults) texts.emplace_back(fault);
  for (int i = 0; i < 300; ++i) texts.push_back(mutated(kEveryForm, sequence));
  for (const std::string& text : texts) {
    const std::vector<std::uint64_t> portable = startsOf(text, BlockKernel::Portable, 64);
    for (const BlockKernel kernel : kernels()) {
      for (const std::size_t chunk : {std::size_t{64}, TokenIndex::kChunkBytes}) {
        EXPECT_EQ(startsOf(text, kernel, chunk), portable)
            << "kernel " << static_cast<int>(kernel) << ", chunk " << chunk << ":\n"
            << text;
      }
    }
  }
}

// Blanks before the text move every token across the chunks' and the blocks' ends.
TEST(TextReaderStages, TokensCutByChunksReadAsTheReferenceReadsThem) {
  std::vector<std::string> texts = {kEveryForm};
  for (const char* fault : kFaults) texts.emplace_back(fault);
  for (const std::string& text : texts) {
    std::string blanks;
    for (int shift = 0; shift < 130; ++shift) {
      expectAsTheReference(blanks + text, {64, 128});
      blanks += shift % 3 == 0 ? '\n' : ' ';
    }
  }
}

TEST(TextReaderStages, MutatedTextsReadAsTheReferenceReadsThem) {
  Sequence sequence;
  for (int i = 0; i < 1500; ++i) {
    expectAsTheReference(mutated(kEveryForm, sequence), {64, TokenIndex::kChunkBytes});
  }
}

// More nodes than a chunk of the tree holds, of every kind that opens and closes.
TEST(TextReaderStages, TreesOfManyChunksReadAsTheReferenceReadsThem) {
  std::string text = "object A: TA\r\n  P = (";
  for (int i = 0; i < 12000; ++i)
    text += "\r\n    " + std::to_string(i) + " [a, b] <item X = 1 end>";
  text += ")\r\n  object B: TB\r\n";
  for (int i = 0; i < 9000; ++i) text += "    L" + std::to_string(i) + " = 'x'\r\n";
  text += "  end\r\nend\r\n";
  ASSERT_GT(pru::proptext::reference::readPropertyText(text).nodes().size(), 4 * 16384U);
  expectAsTheReference(text, {TokenIndex::kChunkBytes});
}

// A block whose node is the last of a chunk of the tree, its class node the first of the
// next, with names that keep their size apart from the node (255 characters).
TEST(TextReaderStages, LongNamesOnEitherSideOfTheTreesChunksReadAsTheReferenceReadsThem) {
  const std::string longName(300, 'n');
  for (int filler = 16370; filler < 16390; ++filler) {
    std::string text = "object A: TA\r\n  P = (";
    for (int i = 0; i < filler; ++i) text += " 1";
    text += ")\r\n  object " + longName + ": T" + longName + "\r\n    " + longName +
            " = 1\r\n  end\r\nend\r\n";
    expectAsTheReference(text, {TokenIndex::kChunkBytes});
  }
}

// Lines around the window's 4096 bytes, found with chunks much smaller than a window.
TEST(TextReaderStages, WindowsAreCutAsTheReferenceCutsThem) {
  Sequence sequence;
  for (int i = 0; i < 60; ++i) {
    std::string text = "object A: TA\r\n";
    const std::size_t lines = 1 + sequence.below(4);
    for (std::size_t line = 0; line < lines; ++line) {
      // Mostly just below or just above what a window holds.
      const std::size_t length =
          sequence.below(2) != 0 ? 4085 + sequence.below(15) : 1 + sequence.below(5000);
      text += "  P = '" + std::string(length > 10 ? length - 10 : 1, 'x') + "'\n";
    }
    text += "end\r\n";
    if (sequence.below(4) == 0) text += std::string(5000, 'y');
    expectAsTheReference(text, {64, 4096, TokenIndex::kChunkBytes});
  }
}

}  // namespace

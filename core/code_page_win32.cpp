// The system's own ANSI code page (CP_ACP) on Windows, with its default character for what
// the code page lacks.
#ifdef _WIN32

#include <windows.h>

#include <algorithm>
#include <cstddef>

#include <pru/proptext/code_page.h>

namespace pru::proptext {
namespace {

// The system's calls take int lengths; longer texts go through in pieces of this size.
constexpr std::size_t kPieceLength = 1u << 28;

// Where the piece of `text` that starts at `from` ends: at most kPieceLength further, and
// never inside a character, which `splitsCharacter` tells for a cut at an index.
template <typename Char, typename SplitsCharacter>
std::size_t pieceEnd(std::basic_string_view<Char> text, std::size_t from,
                     SplitsCharacter splitsCharacter) {
  std::size_t end = text.size() - from <= kPieceLength ? text.size() : from + kPieceLength;
  while (end < text.size() && end > from + 1 && splitsCharacter(text, from, end)) --end;
  return end;
}

bool isHighSurrogate(char16_t c) {
  return c >= 0xD800 && c < 0xDC00;
}
bool isLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c < 0xE000;
}

// A cut between a high surrogate and its low surrogate splits a character.
bool splitsSurrogatePair(std::u16string_view text, std::size_t /*from*/, std::size_t at) {
  return isHighSurrogate(text[at - 1]);
}

// A cut before a continuation byte splits a character.
bool splitsUtf8Sequence(std::string_view text, std::size_t /*from*/, std::size_t at) {
  return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

// In a double-byte code page only a walk from a known character start tells whether a
// byte is a lead byte.
bool splitsDoubleByteCharacter(std::string_view text, std::size_t from, std::size_t at) {
  std::size_t i = from;
  while (i < at) i += IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(text[i])) ? 2u : 1u;
  return i != at;
}

bool singleByteCodePage() {
  CPINFO info{};
  return GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1;
}

std::u16string toUnicode(UINT codePage, std::string_view text) {
  const bool singleByte = codePage == CP_ACP && singleByteCodePage();
  std::u16string out;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = codePage == CP_UTF8 ? pieceEnd(text, from, splitsUtf8Sequence)
                            : singleByte
                                ? pieceEnd(text, from, [](auto, auto, auto) { return false; })
                                : pieceEnd(text, from, splitsDoubleByteCharacter);
    const int length = static_cast<int>(end - from);
    const int needed = MultiByteToWideChar(codePage, 0, text.data() + from, length, nullptr, 0);
    const std::size_t used = out.size();
    out.resize(used + static_cast<std::size_t>(needed));
    MultiByteToWideChar(codePage, 0, text.data() + from, length,
                        reinterpret_cast<wchar_t*>(out.data() + used), needed);
    from = end;
  }
  return out;
}

// The text with each surrogate pair as one character that no single-byte code page holds, so
// that a character outside the code page becomes one default character, not two.
std::u16string withPairsAsOne(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      out += u'\uFFFD';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// False when the code page lacked a character (which UTF-8 never does).
bool appendFromUnicode(UINT codePage, std::u16string_view text, std::string& out) {
  // A character that the code page lacks becomes its default character, never a look-alike:
  // a best-fit mapping would turn, say, a full-width quote into a real one.
  const bool utf8 = codePage == CP_UTF8 || (codePage == CP_ACP && GetACP() == CP_UTF8);
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  bool held = true;
  std::u16string collapsed;
  if (!utf8 && std::any_of(text.begin(), text.end(), isHighSurrogate)) {
    collapsed = withPairsAsOne(text);
    text = collapsed;
  }
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = pieceEnd(text, from, splitsSurrogatePair);
    const int length = static_cast<int>(end - from);
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data() + from);
    const int needed =
        WideCharToMultiByte(codePage, flags, wide, length, nullptr, 0, nullptr, nullptr);
    const std::size_t used = out.size();
    out.resize(used + static_cast<std::size_t>(needed));
    BOOL usedDefault = FALSE;
    WideCharToMultiByte(codePage, flags, wide, length, out.data() + used, needed, nullptr,
                        utf8 ? nullptr : &usedDefault);
    held = held && !usedDefault;
    from = end;
  }
  return held;
}

std::string fromUnicode(UINT codePage, std::u16string_view text) {
  std::string out;
  appendFromUnicode(codePage, text, out);
  return out;
}

std::array<char16_t, 256> makeTable() {
  std::array<char16_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    wchar_t wide = 0;
    // A lead byte of a double-byte code page is no character by itself: it keeps its value.
    table[static_cast<std::size_t>(b)] = MultiByteToWideChar(CP_ACP, 0, &byte, 1, &wide, 1) == 1
                                             ? static_cast<char16_t>(wide)
                                             : static_cast<char16_t>(b);
  }
  return table;
}

}  // namespace

char ansiReplacementChar() {
  CPINFO info{};
  return GetCPInfo(CP_ACP, &info) ? static_cast<char>(info.DefaultChar[0]) : '?';
}

const std::array<char16_t, 256>& ansiToUnicodeTable() {
  static const std::array<char16_t, 256> table = makeTable();
  return table;
}

bool singleByteAnsiCodePage() {
  return singleByteCodePage();
}

std::u16string ansiToUnicode(std::string_view text) {
  return toUnicode(CP_ACP, text);
}

std::string unicodeToAnsi(std::u16string_view text) {
  return fromUnicode(CP_ACP, text);
}

bool appendUnicodeAsAnsi(std::string& out, std::u16string_view text) {
  return appendFromUnicode(CP_ACP, text, out);
}

std::string utf8ToAnsi(std::string_view text) {
  return unicodeToAnsi(toUnicode(CP_UTF8, text));
}

std::string ansiToUtf8(std::string_view text) {
  return fromUnicode(CP_UTF8, ansiToUnicode(text));
}

}  // namespace pru::proptext

#endif  // _WIN32

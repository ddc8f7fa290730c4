// The system's single-byte ("ANSI") code page: the one place where text changes between
// the single-byte text of live objects and the Unicode text of property values.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pru::proptext {

// What a character that the code page lacks becomes.
char ansiReplacementChar();

// The Unicode character (UTF-16 unit) of each byte of the code page.
const std::array<char16_t, 256>& ansiToUnicodeTable();
// Whether every byte is one character, the table's: a code page without lead bytes.
bool singleByteAnsiCodePage();

std::u16string ansiToUnicode(std::string_view text);
std::string unicodeToAnsi(std::u16string_view text);
// The same, appended to `out`, for a text built piece by piece: false when a character that
// the code page lacks was replaced.
bool appendUnicodeAsAnsi(std::string& out, std::u16string_view text);

// UTF-8 to the code page, for texts that the program itself stores as UTF-8.
std::string utf8ToAnsi(std::string_view text);
std::string ansiToUtf8(std::string_view text);

// UTF-16 to UTF-8, on every system alike; a lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);
// Appends one character (a code point below 0x110000) as UTF-8.
void appendUtf8(std::string& out, char32_t c);

}  // namespace pru::proptext

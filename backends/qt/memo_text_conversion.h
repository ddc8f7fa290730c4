// The memo's text between the program's single-byte text and the editor's paragraphs, each
// way in one pass over it.
#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>
#include <vector>

namespace backends::qt {

// What Shift+Enter inserts within a paragraph; the program's text has a line break there.
inline constexpr char16_t kLineSeparator = 0x2028;

// The program's text (the ANSI code page) as the editor's plain text: each byte its
// character, and CR LF, a lone CR and a lone LF each one paragraph break (LF).
QString paragraphsOf(std::string_view ansi);

// Appends a paragraph of the editor as program text, each line separator a CR LF.
void appendProgramText(std::string& out, QStringView paragraph);

// Whether every character is one that the code page holds and that shows as a glyph of its
// own (no control character, no tab, no line separator, no soft hyphen): the characters whose
// widths a font's widest advance bounds.
bool allPrintable(QStringView text);
// Those characters, in order of their codes, for measuring a font's widest.
const std::vector<char16_t>& printableCharacters();

}  // namespace backends::qt

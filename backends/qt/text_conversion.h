// The one place where the backend turns single-byte program text into Qt text and back.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace backends::qt {

// Program text (the ANSI code page) as Qt text.
QString toQString(std::string_view ansi);
// Qt text in the ANSI code page; a character that the code page lacks becomes its
// replacement character.
std::string toAnsi(const QString& text);

// A file name as the file system's bytes, and back, so that the file the user chose is the
// file the program opens.
std::string toFileSystemName(const QString& name);
QString fromFileSystemName(std::string_view name);

}  // namespace backends::qt

// The faults of an open document: the reader's, a byte outside 7-bit ASCII, and the first
// failure of reading a memo's or a window's file onto the live object.
#pragma once

#include <string>
#include <vector>

#include "tools/proptext/lsp/document.h"
#include "tools/proptext/lsp/outline.h"

namespace proptext::lsp {

struct Fault {
  Span span;
  std::string message;
};

// The position of the first byte above 127 (none: the text's size).
std::size_t firstNonAscii(const std::string& text);

// The reader's fault, at the offending token, and (withLive) the live reading's.
std::vector<Fault> faultsOf(const Document& document, bool withLive);

}  // namespace proptext::lsp

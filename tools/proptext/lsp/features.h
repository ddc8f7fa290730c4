// The answers to the document requests, as LSP JSON: symbols, folding ranges, formatting
// edits, hover, completion and definition.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "tools/proptext/lsp/document.h"

namespace proptext::lsp {

nlohmann::json rangeOf(const Document& d, std::size_t begin, std::size_t end, Encoding e);

nlohmann::json documentSymbols(const Document& d, Encoding e);
nlohmann::json foldingRanges(const Document& d);
nlohmann::json formattingEdits(const Document& d, Encoding e);
nlohmann::json hover(const Document& d, Position p, Encoding e);
nlohmann::json completion(const Document& d, Position p, Encoding e);
nlohmann::json definition(const Document& d, const std::string& uri, Position p, Encoding e);

}  // namespace proptext::lsp

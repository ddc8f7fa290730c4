// The reader and the check on a first stage of the caller's choosing (its kernel, its chunk
// size): for the tests, the fuzz target and the benchmark, which try each of them.
#pragma once

#include <cstddef>
#include <string_view>

#include <pru/proptext/flat_tree.h>
#include "reader/token_index.h"

namespace pru::proptext {

// Reads one whole object block into tree, which views into text; as TextReader::read. Both
// return where the first token after the root block begins (the text's size when none does).
std::size_t readPropertyText(std::string_view text, TokenIndex& index, PropertyTree& tree);

// Checks one object block; as checkPropertyText(text).
std::size_t checkPropertyText(std::string_view text, TokenIndex& index);

}  // namespace pru::proptext

// The same content as a tree, written as JSON, for comparing with JSON parsers and writers.
#pragma once

#include <string>

#include <pru/proptext/nested_tree.h>

namespace bench_support {

// A block is {"class", "name", "properties": {path: value}, "children": [...]}; texts are
// UTF-8 strings, lists and sets arrays, collections arrays of objects, binary data a hex
// string. Minified: no blanks between tokens.
std::string toJson(const pru::proptext::ObjectBlock& root);

}  // namespace bench_support

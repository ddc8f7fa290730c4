// The JSON form of a property text: one object per block, one documented form per value kind
// (docs/proptext.schema.json), for scripts and jq.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <pru/proptext/flat_tree.h>
#include <pru/proptext/nested_tree.h>

namespace proptext::json {

// JSON that is not the form of a property text: the message names where, as a JSON pointer.
class JsonFormError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The tree as JSON, UTF-8, ending in a line break. Writing it back with fromJson gives a tree
// that the writer writes as the same bytes as the tree itself.
std::string toJson(const pru::proptext::PropertyTree& tree);

// The tree of a JSON form; raises JsonFormError for JSON that does not parse or that is not a
// block the reader would read back as written.
pru::proptext::ObjectBlock fromJson(std::string_view json);

}  // namespace proptext::json

// The component model works in the property text library's terms: its trees, values, reader
// and writer are named in the streaming layer as they are in the library.
#pragma once

#include <pru/proptext/flat_tree.h>
#include <pru/proptext/nested_tree.h>

namespace streaming {

using namespace pru::proptext;  // NOLINT(google-build-using-namespace): one vocabulary

}  // namespace streaming

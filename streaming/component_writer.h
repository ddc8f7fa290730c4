// The component writer: a live component and the components it writes with it, as a tree.
#pragma once

#include <pru/proptext/flat_tree.h>
#include "platform/component.h"
#include "streaming/proptext_names.h"

namespace streaming {

// One object block for the root: its header, its published properties in class order as its
// stored rules and defaults allow, its defined properties, then the blocks of the components
// that it writes with it, each written by the same steps with the same root. EWriteError
// "Nesting too deep" for blocks and owned objects nested deeper than kMaxNesting together.
PropertyTree writeComponent(const platform::TComponent& root);

}  // namespace streaming

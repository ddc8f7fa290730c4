// The component reader: applies an object block, line by line, onto an existing component.
#pragma once

#include <pru/proptext/flat_tree.h>
#include "platform/component.h"
#include "streaming/proptext_names.h"

namespace streaming {

// Reads the block onto root, which is never created anew: renames it (made unique among the
// application's forms), applies the property lines in order, creates or revisits the
// components of the nested blocks, resolves the references and runs the completion hooks.
// The first failure ends the reading; what was applied before it stays applied, and a
// component created by a nested block that failed is destroyed. Messages:
// EReadError "Error reading %s%s%s: %s" for a property line (EComponentError for a Name line
// whose name is no identifier or is another component's); EClassNotFound "Class %s not
// found"; EComponentError "A component named %s already exists"; EReadError "Ancestor for
// '%s' not found"; EReadError "Nesting too deep" for a tree deeper than kMaxNesting.
void readComponent(platform::TComponent& root, const PropertyTree& tree);

}  // namespace streaming

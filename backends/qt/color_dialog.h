// The colour dialog with its 16 custom colours.
#pragma once

#include <optional>

#include "platform/native.h"

namespace backends::qt {

std::optional<platform::native::ColorDialogAnswer> runColorDialog(
    const platform::native::ColorDialogRequest& request);

}  // namespace backends::qt

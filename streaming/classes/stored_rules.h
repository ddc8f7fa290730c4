// The stored rules of the standard classes: whether a property is written for an object.
#pragma once

#include "platform/graphics_types.h"
#include "streaming/property_model.h"

namespace streaming::classes {

// Stored when the control does not take the value from its parent: ParentColor, ParentFont,
// ParentCtl3D, ParentBiDiMode, ParentShowHint False. No control here follows the desktop
// font, so ParentFont alone decides.
StoredRule parentColorRule();
StoredRule parentFontRule();
StoredRule parent3DRule();
StoredRule parentBiDiModeRule();
StoredRule parentHintsRule();

// Stored unless a linked action supplies the value; no action is ever linked here.
StoredRule actionRule();

// The anchors that an alignment implies.
platform::TAnchors impliedAnchors(platform::TAlign align);
// Stored when Anchors differs from the anchors that Align implies.
StoredRule anchorsRule();

// Stored unless the window is used as a control, which no window of this program is.
StoredRule windowRule();
// Stored when AutoScroll is True or either scroll bar has a Range other than 0.
StoredRule windowSizeRule();
// Stored exactly when the window size is not.
StoredRule clientSizeRule();
// Stored when AutoScroll is True with a frame that cannot be resized, or False with one
// that can (bsSizeable, bsSizeToolWin).
StoredRule autoScrollRule();
// Stored when the window's icon holds an image.
StoredRule iconRule();

// A scroll bar's Increment: stored when Smooth is False.
StoredRule incrementRule();
// A scroll bar's Range: stored when its window's AutoScroll is False.
StoredRule rangeRule();

}  // namespace streaming::classes

// The type information of the class library's standard classes: the memo, the button, the
// form, the dialogs and the objects they own.
#pragma once

namespace streaming {

// Registers the tables of every standard class, each built by inheritance from its parent's,
// and TMenuItem as the class a reading may create by name. Calling it again does nothing.
void registerStandardClasses();

}  // namespace streaming

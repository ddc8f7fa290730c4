// The registration of each family of standard classes; parents before their descendants.
#pragma once

namespace streaming::classes {

// TPersistent, TComponent, and TMenuItem, the class that a reading may create by name.
void registerComponentClasses();
// The owned objects: TFont, TSizeConstraints, TControlScrollBar, the string lists, TIcon.
void registerNestedClasses();
// TControl and TWinControl.
void registerControlClasses();
// TCustomEdit, TCustomMemo and TMemo.
void registerMemoClasses();
// TButton.
void registerButtonClass();
// TScrollingWinControl, TCustomForm and TForm.
void registerFormClasses();
// TCommonDialog and the four dialogs.
void registerDialogClasses();

}  // namespace streaming::classes

// TPru's type information: TForm's properties, its eleven published fields and its six
// published methods, each in declaration order.
#include "comp/pru.h"
#include "platform/method.h"
#include "streaming/property_model.h"

namespace {

// Describes TPru by name on top of TForm's information and registers the result. The TForm lookup
// is why createPru and runApplication call registerStandardClasses before registerPruClass.
const streaming::ClassInfo& buildPruClass() {
  using platform::methodThunk;
  streaming::ClassBuilder pru("TPru", streaming::findClassInfo("TForm"));
  // The quoted names are plain strings that the compiler does not check against TPru, so renaming
  // a member means changing its entry too.
  pru.field({"Button1", "TButton"})
      .field({"Button2", "TButton"})
      .field({"OpenDialog1", "TOpenDialog"})
      .field({"SaveDialog1", "TSaveDialog"})
      .field({"ColorDialog1", "TColorDialog"})
      .field({"Button4", "TButton"})
      .field({"Memo1", "TMemo"})
      .field({"Button5", "TButton"})
      .field({"FontDialog1", "TFontDialog"})
      .field({"Button3", "TButton"})
      .field({"Button6", "TButton"})
      .method({"Button4Click", methodThunk<TPru, &TPru::Button4Click>})
      .method({"Button5Click", methodThunk<TPru, &TPru::Button5Click>})
      .method({"Button1Click", methodThunk<TPru, &TPru::Button1Click>})
      .method({"Button2Click", methodThunk<TPru, &TPru::Button2Click>})
      .method({"Button3Click", methodThunk<TPru, &TPru::Button3Click>})
      .method({"Button6Click", methodThunk<TPru, &TPru::Button6Click>});
  return streaming::registerClassInfo(pru.build());
}

}  // namespace

void registerPruClass() {
  // The initialiser of a local static runs on the first call only; if it throws, the next call
  // tries again.
  static const streaming::ClassInfo& registered = buildPruClass();
  static_cast<void>(registered);
}

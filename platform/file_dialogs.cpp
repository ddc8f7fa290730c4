// TOpenDialog and TSaveDialog: the request from the dialog's state, the name from the answer.
#include "platform/file_dialogs.h"

#include "platform/current_backend.h"

namespace platform {

native::FileDialogRequest TOpenDialog::request() const {
  native::FileDialogRequest request;
  request.save = isSaveDialog();
  // The buffer holds at most its size less the terminating null.
  request.fileName = fileName_.substr(0, kFileNameBufferSize - 1);
  request.filter = filter_;
  request.filterIndex = filterIndex_;
  request.initialDir = initialDir_;
  request.title = title_;
  request.defaultExt = defaultExt_;
  request.bufferSize = kFileNameBufferSize;
  request.hideReadOnly = (options_ & (1u << ofHideReadOnly)) != 0;
  request.enableSizing = (options_ & (1u << ofEnableSizing)) != 0;
  request.explorer = (options_ & (1u << ofOldStyleDialog)) == 0;
  request.enableHook = true;
  return request;
}

bool TOpenDialog::Execute() {
  std::optional<std::string> answer = currentBackend().runFileDialog(request());
  // A name that does not fit the buffer makes the system's call fail.
  if (!answer || answer->size() > static_cast<std::size_t>(kFileNameBufferSize - 1)) return false;
  fileName_ = std::move(*answer);
  return true;
}

}  // namespace platform

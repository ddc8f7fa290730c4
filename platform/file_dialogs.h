// TOpenDialog and TSaveDialog: the file dialogs, which remember the last name confirmed.
#pragma once

#include <string>
#include <string_view>

#include "platform/common_dialog.h"
#include "platform/native.h"

namespace platform {

enum TOpenOption : int {
  ofReadOnly,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofShowHelp,
  ofNoValidate,
  ofAllowMultiSelect,
  ofExtensionDifferent,
  ofPathMustExist,
  ofFileMustExist,
  ofCreatePrompt,
  ofShareAware,
  ofNoReadOnlyReturn,
  ofNoTestFileCreate,
  ofNetworkButton,
  ofNoLongNames,
  ofOldStyleDialog,
  ofNoDereferenceLinks,
  ofEnableIncludeNotify,
  ofEnableSizing,
  ofDontAddToRecent,
  ofForceShowHidden
};
// A set of TOpenOption (bit i: member i).
using TOpenOptions = unsigned;

class TOpenDialog : public TCommonDialog {
 public:
  // The characters of the file-name buffer, the terminating null included.
  static constexpr int kFileNameBufferSize = 260;

  std::string_view ClassName() const override { return "TOpenDialog"; }

  const std::string& DefaultExt() const { return defaultExt_; }
  void SetDefaultExt(std::string value) { defaultExt_ = std::move(value); }
  // The last name confirmed in the dialog; it fills the buffer at the next opening.
  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string value) { fileName_ = std::move(value); }
  const std::string& Filter() const { return filter_; }
  void SetFilter(std::string value) { filter_ = std::move(value); }
  int FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(int value) { filterIndex_ = value; }
  const std::string& InitialDir() const { return initialDir_; }
  void SetInitialDir(std::string value) { initialDir_ = std::move(value); }
  TOpenOptions Options() const { return options_; }
  void SetOptions(TOpenOptions value) { options_ = value; }
  const std::string& Title() const { return title_; }
  void SetTitle(std::string value) { title_ = std::move(value); }

  // The request that Execute hands to the backend.
  native::FileDialogRequest request() const;
  // On confirmation FileName becomes the name returned, exactly as confirmed. A name that
  // does not fit the buffer (more than 259 characters) counts as a cancel.
  bool Execute() override;

 protected:
  virtual bool isSaveDialog() const { return false; }

 private:
  std::string defaultExt_;
  std::string fileName_;
  std::string filter_;
  int filterIndex_ = 1;
  std::string initialDir_;
  TOpenOptions options_ = (1u << ofHideReadOnly) | (1u << ofEnableSizing);
  std::string title_;
};

class TSaveDialog : public TOpenDialog {
 public:
  std::string_view ClassName() const override { return "TSaveDialog"; }

 protected:
  bool isSaveDialog() const override { return true; }
};

}  // namespace platform

// PruFixture: the program's main window on the headless backend, shown as at start-up, with
// the helpers that drive its buttons and read what it writes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "backends/headless/headless_backend.h"
#include "comp/pru.h"
#include "funciones/funciones.h"
#include "platform/application.h"
#include "tests/platform/temp_folder.h"

namespace testing_support {

// The text with every LF made CR LF, so that expected property texts read as they print.
inline std::string crlf(std::string_view text) {
  std::string result;
  for (char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

class PruFixture : public ::testing::Test {
 protected:
  PruFixture() : window(createPru()) { window->SetVisible(true); }

  // The user clicks the button, as on the screen: the focus moves to it first.
  static void click(const platform::TButton& button) {
    dynamic_cast<backends::headless::HeadlessButtonPeer&>(*button.Peer()).userClick();
  }
  backends::headless::HeadlessMemoPeer& memoPeer() const {
    return dynamic_cast<backends::headless::HeadlessMemoPeer&>(*window->Memo1->Peer());
  }

  // Saves through "Guardar prop. Memo" or "Guardar prop. Form" and returns the file's bytes.
  std::string saveMemo() { return saveWith(*window->Button1, "memo.txt"); }
  std::string saveWindow() { return saveWith(*window->Button3, "window.txt"); }

  std::string memoText() const { return funciones::ComponenteATexto(*window->Memo1); }

  backends::headless::HeadlessBackend backend;
  platform::TApplication application{backend};
  std::unique_ptr<TPru> window;
  TempFolder folder;

 private:
  std::string saveWith(const platform::TButton& button, const std::string& name) {
    backend.queueFileName(folder / name);
    click(button);
    return readBytes(folder / name);
  }
};

}  // namespace testing_support

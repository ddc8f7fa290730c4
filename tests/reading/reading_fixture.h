// ReadingFixture: the program's window on the headless backend, with helpers that read a
// property file onto the memo or the window and look at what the reading left.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "funciones/funciones.h"
#include "platform/control.h"
#include "platform/exception.h"
#include "tests/comp/pru_fixture.h"
#include "tests/platform/expect_failure.h"
#include "tests/platform/temp_folder.h"

namespace testing_support {

class ReadingFixture : public PruFixture {
 protected:
  // Writes the text, with CR LF after every line, as a file and reads it onto the target.
  void readFile(platform::TComponent& target, std::string_view text) {
    const std::string path = folder / "read.txt";
    writeBytes(path, crlf(text));
    funciones::LeerComponente(target, path);
  }
  // The same, where the reading must fail with that class and that whole message.
  template <typename E>
  void readFileFails(platform::TComponent& target, std::string_view text,
                     const std::string& className, const std::string& message) {
    expectFailure<E>([&] { readFile(target, text); }, className, message);
  }

  // Reads the file through a command's open dialog, as the user would.
  void openWith(const platform::TButton& button, const std::string& path) {
    backend.queueFileName(path);
    click(button);
  }

  std::vector<std::string> tabOrder() const {
    std::vector<std::string> names;
    for (const platform::TWinControl* control : window->TabOrderList()) {
      names.push_back(control->Name());
    }
    return names;
  }

  backends::headless::HeadlessWindowPeer& windowPeer() const {
    return dynamic_cast<backends::headless::HeadlessWindowPeer&>(*window->windowPeer());
  }
  // Whether the control's peer holds the window's keyboard focus.
  bool hasFocus(const platform::TWinControl& control) const {
    return control.Peer() != nullptr && control.Peer()->focused();
  }

  std::vector<std::string> messageBoxTexts() const {
    std::vector<std::string> texts;
    for (const backends::headless::Shown& shown : backend.shown()) {
      if (const auto* box = std::get_if<backends::headless::MessageBoxShown>(&shown)) {
        texts.push_back(box->text);
      }
    }
    return texts;
  }
};

// Where the control's peer shows it.
inline platform::native::Bounds peerBounds(const platform::TControl& control) {
  return dynamic_cast<const backends::headless::HeadlessControlState&>(*control.Peer()).bounds();
}

// The text with its first occurrence of from replaced by to; from must be there.
inline std::string replaced(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "missing: " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace testing_support

// FormFixture: a headless application with a window holding two buttons and a memo, owned by
// the window and standing on it in that order, as the program's window holds its controls.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "backends/headless/headless_backend.h"
#include "platform/application.h"
#include "platform/button.h"
#include "platform/form.h"
#include "platform/memo.h"

namespace testing_support {

class FormFixture : public ::testing::Test {
 protected:
  FormFixture() {
    // The form is built in the body, once backend and application exist, and before addControl,
    // which uses it.
    form = std::make_unique<platform::TForm>();
    form->SetBounds(362, 189, 364, 220);
    button1 = &addControl<platform::TButton>("Button1", 160, 64, 113, 25);
    button2 = &addControl<platform::TButton>("Button2", 160, 88, 113, 25);
    memo = &addControl<platform::TMemo>("Memo1", 8, 8, 137, 177);
    button1->SetCaption("Guardar prop. Memo");
    button2->SetCaption("Abrir prop. Memo");
  }

  // InsertComponent takes ownership and returns a reference to the control, which stays good only
  // while the form keeps it. Owning and showing are separate steps: SetParent is what places the
  // control on the window.
  template <typename T>
  T& addControl(const char* name, int left, int top, int width, int height) {
    T& control = form->InsertComponent(std::make_unique<T>());
    control.SetName(name);
    control.SetBounds(left, top, width, height);
    control.SetParent(form.get());
    return control;
  }

  backends::headless::HeadlessWindowPeer& window() const {
    return dynamic_cast<backends::headless::HeadlessWindowPeer&>(*form->windowPeer());
  }
  // Needs the memo to be on its window: taking it off leaves Peer() null, and dereferencing that
  // is undefined. Ask again after a change of parent instead of keeping the reference. A peer of
  // another type makes the cast throw std::bad_cast.
  backends::headless::HeadlessMemoPeer& memoPeer() const {
    return dynamic_cast<backends::headless::HeadlessMemoPeer&>(*memo->Peer());
  }
  static backends::headless::HeadlessButtonPeer& buttonPeer(const platform::TButton& button) {
    return dynamic_cast<backends::headless::HeadlessButtonPeer&>(*button.Peer());
  }

  // Members go in reverse order, so the form and its controls are destroyed before the application
  // and the backend.
  backends::headless::HeadlessBackend backend;
  platform::TApplication application{backend};
  std::unique_ptr<platform::TForm> form;
  platform::TButton* button1 = nullptr;
  platform::TButton* button2 = nullptr;
  platform::TMemo* memo = nullptr;
};

}  // namespace testing_support

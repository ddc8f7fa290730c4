// WindowFixture: a Win32 backend with a main window peer, two buttons and a memo on it, all
// recording what they report; and running the message loop until it has nothing left.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "backends/win32/child_control.h"
#include "backends/win32/win32_backend.h"
#include "backends/win32/window_peer.h"
#include "tests/win32/recording_events.h"

namespace win32_testing {

class WindowFixture : public testing::Test {
 protected:
  WindowFixture()
      : window_(backend_.createWindow(windowEvents_)),
        button1_(window_->createButton(button1Events_)),
        button2_(window_->createButton(button2Events_)),
        memo_(window_->createMemo(memoEvents_)) {
    backend_.setApplicationTitle("Pru");
    window_->setBounds({362, 189, 364, 220});
    button1_->setBounds({160, 64, 113, 25});
    button1_->setCaption("Guardar prop. Memo");
    button2_->setBounds({160, 88, 113, 25});
    button2_->setCaption("Abrir prop. Memo");
    memo_->setBounds({8, 8, 137, 177});
    font_.name = "MS Sans Serif";
    font_.height = -11;
    for (platform::native::ControlPeer* control :
         {static_cast<platform::native::ControlPeer*>(button1_.get()),
          static_cast<platform::native::ControlPeer*>(button2_.get()),
          static_cast<platform::native::ControlPeer*>(memo_.get())}) {
      control->setFont(font_);
    }
    log_.clear();
  }

  HWND mainWindow() const {
    return dynamic_cast<const backends::win32::Win32WindowPeer&>(*window_).handle();
  }
  static HWND handleOf(const platform::native::ControlPeer& control);

  // Shows the window and lets it settle; forgets what that reported.
  void showWindow() {
    window_->setVisible(true);
    runPending();
    log_.clear();
  }

  // Handles the messages that are waiting, through the backend's message loop.
  void runPending() {
    PostQuitMessage(0);
    backend_.runMessageLoop();
  }

  // Hands a key to the control with the focus, as the keyboard would.
  void pressKey(WPARAM key) {
    PostMessageA(GetFocus(), WM_KEYDOWN, key, 1);
    PostMessageA(GetFocus(), WM_KEYUP, key, 0xC0000001);
    runPending();
  }

  Log log_;
  RecordingWindowEvents windowEvents_{log_};
  RecordingControlEvents button1Events_{log_, "Button1"};
  RecordingControlEvents button2Events_{log_, "Button2"};
  RecordingControlEvents memoEvents_{log_, "Memo1"};
  platform::native::FontSpec font_;
  backends::win32::Win32Backend backend_;
  std::unique_ptr<platform::native::WindowPeer> window_;
  std::unique_ptr<platform::native::ButtonPeer> button1_;
  std::unique_ptr<platform::native::ButtonPeer> button2_;
  std::unique_ptr<platform::native::MemoPeer> memo_;
};

inline HWND WindowFixture::handleOf(const platform::native::ControlPeer& control) {
  return dynamic_cast<const backends::win32::ChildControl&>(control).handle();
}

}  // namespace win32_testing

// DialogAnswerer: answers the next dialog or message box that this thread shows, from a timer
// that fires inside the dialog's own message loop.
#pragma once

#include <windows.h>

#include <functional>

namespace win32_testing {

class DialogAnswerer {
 public:
  // The answer gets the dialog (a visible top-level window of class "#32770") once.
  explicit DialogAnswerer(std::function<void(HWND dialog)> answer);
  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;
  ~DialogAnswerer();

  bool answered() const { return answered_; }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void tick();

  std::function<void(HWND)> answer_;
  HWND timerWindow_ = nullptr;
  bool answered_ = false;
};

}  // namespace win32_testing

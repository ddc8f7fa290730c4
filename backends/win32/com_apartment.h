// The thread's place in COM for as long as the backend lives: the system's file dialogs and
// the accounts that screen readers ask of the controls rest on it.
#pragma once

#include <windows.h>

#include <objbase.h>

namespace backends::win32 {

// Enters a single-threaded apartment, as a thread with windows should, and leaves it at the
// end. A thread that is already in an apartment of another kind stays there, and is not
// taken out of it.
class ComApartment {
 public:
  ComApartment()
      : entered_(
            SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
  }
  ~ComApartment() {
    if (entered_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool entered_;
};

}  // namespace backends::win32

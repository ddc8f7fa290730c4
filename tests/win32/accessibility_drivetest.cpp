// The Windows program as a screen reader sees it from its own process: the memo is named
// "Memo", with the memo's text as its value, and the buttons by their captions.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/win32/pru_process.h"

namespace {

// What a screen reader reads of a window's client object: its name and its value.
struct Account {
  std::wstring name;
  std::wstring value;
};

std::wstring textFrom(IAccessible& object,
                      HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  std::wstring taken;
  if ((object.*get)(self, &text) == S_OK && text != nullptr) taken = text;
  SysFreeString(text);
  return taken;
}

Account accountOf(HWND window) {
  IAccessible* object = nullptr;
  EXPECT_EQ(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                       reinterpret_cast<void**>(&object)),
            S_OK);
  if (object == nullptr) return {};
  Account account{textFrom(*object, &IAccessible::get_accName),
                  textFrom(*object, &IAccessible::get_accValue)};
  object->Release();
  return account;
}

class PruAccessibility : public testing::Test {
 protected:
  PruAccessibility() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~PruAccessibility() override { CoUninitialize(); }

  win32_testing::PruProcess pru_{win32_testing::windowsPath(PRU_EXECUTABLE)};
};

TEST_F(PruAccessibility, TheMemoIsNamedAndTheButtonsByTheirCaptions) {
  HWND memo = FindWindowExA(pru_.mainWindow(), nullptr, "EDIT", nullptr);
  ASSERT_NE(memo, nullptr);
  const Account account = accountOf(memo);
  EXPECT_EQ(account.name, L"Memo");
  EXPECT_EQ(account.value, L"Prueba de \r\ngrabaci\u00F3n/lectura\r\nde componentes\r\n");
  EXPECT_EQ(accountOf(pru_.button("Guardar prop. Memo")).name, L"Guardar prop. Memo");
  EXPECT_EQ(accountOf(pru_.button("Fuente")).name, L"Fuente");
}

}  // namespace

// What a screen reader learns of the controls through their accessible objects: the memo is
// named "Memo" and keeps the rest of the system's account of an edit control (its role, its
// value, its place); a button is named by its caption, as the system names it (Wine gives it
// no role of a button, so only its name is checked).
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/win32/window_fixture.h"

namespace {

// The client's side: COM for the thread, and one accessible object asked of a window as a
// screen reader asks for it.
class Win32AccessibilityTest : public win32_testing::WindowFixture {
 protected:
  Win32AccessibilityTest() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~Win32AccessibilityTest() override { CoUninitialize(); }

  struct Account {
    std::wstring name;
    std::wstring value;
    long role = 0;
    RECT place{};
  };

  static Account accountOf(HWND control) {
    IAccessible* object = nullptr;
    EXPECT_EQ(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&object)),
              S_OK);
    Account account;
    if (object == nullptr) return account;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    account.name = take(object, &IAccessible::get_accName, self);
    account.value = take(object, &IAccessible::get_accValue, self);
    VARIANT role;
    VariantInit(&role);
    if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4) account.role = role.lVal;
    LONG left = 0, top = 0, width = 0, height = 0;
    object->accLocation(&left, &top, &width, &height, self);
    account.place = {left, top, left + width, top + height};
    object->Release();
    return account;
  }

 private:
  static std::wstring take(IAccessible* object,
                           HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*),
                           VARIANT self) {
    BSTR text = nullptr;
    std::wstring taken;
    if ((object->*get)(self, &text) == S_OK && text != nullptr) taken = text;
    SysFreeString(text);
    return taken;
  }
};

TEST_F(Win32AccessibilityTest, TheMemoIsNamedAndOtherwiseTheSystemsEditControl) {
  memo_->setText("Hola\r\nmundo");
  showWindow();
  const Account memo = accountOf(handleOf(*memo_));
  EXPECT_EQ(memo.name, L"Memo");
  EXPECT_EQ(memo.role, ROLE_SYSTEM_TEXT);
  EXPECT_EQ(memo.value, L"Hola\r\nmundo");
  RECT onScreen{};
  GetWindowRect(handleOf(*memo_), &onScreen);
  EXPECT_GT(memo.place.right - memo.place.left, 0);
  EXPECT_TRUE(PtInRect(&onScreen, POINT{memo.place.left + 1, memo.place.top + 1}));
}

TEST_F(Win32AccessibilityTest, AButtonIsNamedByItsCaption) {
  showWindow();
  const Account button = accountOf(handleOf(*button1_));
  EXPECT_EQ(button.name, L"Guardar prop. Memo");
}

}  // namespace

// INT_MIN, INT_MAX, -1 and 0 in every font and bounds property of the memo and the window on
// the Win32 backend: the system keeps the window within 16-bit coordinates and its tracking
// sizes, the live window holds what the system gave it, and what is saved reads back to the
// same file.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "backends/win32/win32_backend.h"
#include "backends/win32/window_peer.h"
#include "comp/pru.h"
#include "platform/application.h"
#include "tests/support/integer_extremes.h"

namespace {

using testing_support::ExtremeCase;
using testing_support::ownLines;
using testing_support::ownValue;

class Win32IntegerExtremes : public ::testing::TestWithParam<ExtremeCase> {
 protected:
  Win32IntegerExtremes() : window_(createPru()) { window_->SetVisible(true); }
  ~Win32IntegerExtremes() override {
    window_.reset();
    // What the closed window left in the queue goes before the next case.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }

  RECT frame() const {
    RECT area{};
    HWND handle = dynamic_cast<backends::win32::Win32WindowPeer&>(*window_->windowPeer()).handle();
    GetWindowRect(handle, &area);
    return area;
  }

  backends::win32::Win32Backend backend_;
  platform::TApplication application_{backend_};
  std::unique_ptr<TPru> window_;
};

TEST_P(Win32IntegerExtremes, AreTakenAsTheSystemTakesThemAndReadBack) {
  const ExtremeCase& c = GetParam();
  const std::string property = c.property;
  platform::TComponent& target =
      c.window ? static_cast<platform::TComponent&>(*window_) : *window_->Memo1;
  const testing_support::ExtremeOutcome outcome = testing_support::readSaveAndReadBack(target, c);

  if (const auto kept = testing_support::keptByTheLiveObject(c)) {
    EXPECT_EQ(ownValue(outcome.saved, kept->name), kept->value);
  }
  if (c.window) {
    // The saved bounds are the frame's on the screen, which the system keeps within limits.
    const RECT area = frame();
    EXPECT_EQ(ownValue(outcome.saved, "Left"), std::to_string(area.left));
    EXPECT_EQ(ownValue(outcome.saved, "Top"), std::to_string(area.top));
    EXPECT_EQ(ownValue(outcome.saved, "Width"), std::to_string(area.right - area.left));
    EXPECT_EQ(ownValue(outcome.saved, "Height"), std::to_string(area.bottom - area.top));
    EXPECT_GE(area.left, -32768);
    EXPECT_LE(area.left, 32767);
    EXPECT_GE(area.top, -32768);
    EXPECT_LE(area.top, 32767);
    EXPECT_GE(area.right - area.left, GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_LE(area.right - area.left, GetSystemMetrics(SM_CXMAXTRACK));
    EXPECT_GE(area.bottom - area.top, GetSystemMetrics(SM_CYMINTRACK));
    EXPECT_LE(area.bottom - area.top, GetSystemMetrics(SM_CYMAXTRACK));
    // A client area beyond int, with the frame added, is the largest window.
    if (c.value == INT_MAX && (property == "Width" || property == "ClientWidth")) {
      EXPECT_EQ(area.right - area.left, GetSystemMetrics(SM_CXMAXTRACK));
    }
    if (c.value == INT_MAX && (property == "Height" || property == "ClientHeight")) {
      EXPECT_EQ(area.bottom - area.top, GetSystemMetrics(SM_CYMAXTRACK));
    }
  }
  // With a font whose characters are wider than the memo, the EDIT lays a line of one
  // character out with or without an empty line after it, as Wine's font cache has it: the
  // lines may then differ, the properties do not.
  if (!c.window && property.rfind("Font.", 0) == 0) {
    EXPECT_EQ(testing_support::ownLinesWithout(outcome.savedAgain, "Lines.Strings"),
              testing_support::ownLinesWithout(outcome.saved, "Lines.Strings"));
    return;
  }
  EXPECT_EQ(ownLines(outcome.savedAgain), ownLines(outcome.saved));
}

INSTANTIATE_TEST_SUITE_P(FontAndBounds, Win32IntegerExtremes,
                         ::testing::ValuesIn(testing_support::extremeCases()),
                         [](const auto& info) { return extremeCaseName(info.param); });

}  // namespace

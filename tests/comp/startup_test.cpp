// Start-up: the main window shown as the start request says, the exit code of a closed
// window, and the last-resort handler for a failure that the message loop never shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "comp/pru.h"
#include "comp/startup.h"
#include "platform/exception.h"

namespace {

namespace headless = backends::headless;

// Takes the first window without checking that there is one, so call it only while a window
// exists. The tests do so from tasks posted to the loop, since by the time runApplication returns
// the list is empty.
headless::HeadlessWindowPeer& mainWindowPeer(headless::HeadlessBackend& backend) {
  return *backend.windows().front();
}

// Picks the message boxes out of everything the backend has shown, in the order shown, and skips
// entries of other kinds. The boxes are copied, so a test can index them freely afterwards.
std::vector<headless::MessageBoxShown> boxes(const headless::HeadlessBackend& backend) {
  std::vector<headless::MessageBoxShown> result;
  for (const headless::Shown& shown : backend.shown()) {
    if (const auto* box = std::get_if<headless::MessageBoxShown>(&shown)) result.push_back(*box);
  }
  return result;
}

// What a task in the running program saw of the main window.
struct Seen {
  // Compared only with null after the run: the window it points to is gone by then and must not be
  // dereferenced.
  TPru* window = nullptr;
  bool visible = false;
  platform::TWindowState state = platform::wsNormal;
  bool button1Focused = false;
  int left = 0;
  int top = 0;
};

struct ShowCase {
  int request;
  platform::TWindowState state;
};

TEST(Startup, ShowsTheWindowAsTheStartRequestSaysAndEndsWithZeroWhenItIsClosed) {
  // Only requests 3 and 7 change the state. Requests 0, 2 and 5 end in the same normal, visible
  // window as request 1, so even 0 must not leave the window hidden.
  const ShowCase cases[] = {{1, platform::wsNormal},    {3, platform::wsMaximized},
                            {7, platform::wsMinimized}, {0, platform::wsNormal},
                            {2, platform::wsNormal},    {5, platform::wsNormal}};
  for (const ShowCase& c : cases) {
    SCOPED_TRACE(c.request);
    // A new backend for each case, so that the windows and boxes of one case cannot count in the
    // next.
    headless::HeadlessBackend backend;
    backend.setShowRequest(c.request);
    Seen seen;
    // Posted before runApplication because that call returns only once the loop has ended. The
    // task has to read everything while the window lives, and so closes it last.
    backend.post([&] {
      seen.window = Pru;
      seen.visible = mainWindowPeer(backend).visible();
      seen.state = Pru->WindowState();
      // Compares identities: the cast brings the button's peer to the type in which the window
      // peer reports its focused control.
      seen.button1Focused = mainWindowPeer(backend).focusedControl() ==
                            dynamic_cast<headless::HeadlessControlState*>(Pru->Button1->Peer());
      seen.left = Pru->Left();
      seen.top = Pru->Top();
      mainWindowPeer(backend).userClose();
    });
    EXPECT_EQ(runApplication(backend), 0);
    // A null here means the task did not see a window, so the values below would be mere defaults.
    // The assertion leaves the whole test, not just this case.
    ASSERT_NE(seen.window, nullptr);
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(seen.state, c.state);
    // Showing the window activated it, and the first control in tab order took the focus
    // (a window that opens minimised is not activated on every system).
    if (c.request != 7) {
      EXPECT_TRUE(seen.button1Focused);
    }
    // The position is the same for every request, maximised and minimised included.
    EXPECT_EQ(seen.left, 362);
    EXPECT_EQ(seen.top, 189);
    // The window is released when the loop returns.
    EXPECT_EQ(Pru, nullptr);
    EXPECT_TRUE(backend.windows().empty());
    EXPECT_TRUE(boxes(backend).empty());
  }
}

TEST(Startup, AFailureInACommandIsShownAndTheProgramGoesOn) {
  headless::HeadlessBackend backend;
  // The caption expected below comes from this path: the folder and the extension go, and DEMO
  // becomes Demo.
  backend.setExecutablePath("/opt/pru/DEMO.EXE");
  // Must be queued before the click, which opens the file dialog that takes this name as its
  // answer.
  backend.queueFileName("/nonexistent/folder/missing");
  bool stillRunning = false;
  backend.post(
      [&] { dynamic_cast<headless::HeadlessButtonPeer&>(*Pru->Button2->Peer()).userClick(); });
  // A task of its own, because the failure leaves the first task at the click. That this one runs
  // at all shows that the loop outlived the failure, and it also closes the window so that the
  // loop can end.
  backend.post([&] {
    stillRunning = Pru != nullptr;
    mainWindowPeer(backend).userClose();
  });
  EXPECT_EQ(runApplication(backend), 0);
  EXPECT_TRUE(stillRunning);
  const std::vector<headless::MessageBoxShown> shown = boxes(backend);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Demo");
  EXPECT_EQ(shown[0].text, "Cannot open file /nonexistent/folder/missing.");
  EXPECT_FALSE(shown[0].startupFailure);
}

// The code address that the start-up failure box names, as the box writes it.
std::string runApplicationAddress() {
  using RunApplication = int (*)(platform::native::Backend&, const MainWindowFactory&);
  // The cast names the exact function type, the one with the factory parameter. The same address
  // is expected when a test calls runApplication with the backend alone.
  const auto address =
      reinterpret_cast<std::uintptr_t>(static_cast<RunApplication>(&runApplication));
  std::string text;
  // Writes one hexadecimal digit for every four bits, highest first, and keeps leading zeros. With
  // 8-byte pointers the shift runs from 60 down to 0 and gives 16 digits; with 4-byte pointers it
  // starts at 28 and gives 8.
  for (int shift = static_cast<int>(sizeof(void*)) * 8 - 4; shift >= 0; shift -= 4) {
    text += "0123456789ABCDEF"[(address >> shift) & 0xF];
  }
  return text;
}

TEST(Startup, AFailureWhileTheWindowIsCreatedGoesToTheLastResortHandler) {
  headless::HeadlessBackend backend;
  backend.setExecutablePath("/opt/pru/PRU.EXE");
  TPru* globalWhileCreating = nullptr;
  const int exitCode = runApplication(backend, [&]() -> std::unique_ptr<TPru> {
    // The window is made before the throw so that the global is already set when the failure
    // comes. Unwinding destroys the local owner, and the checks below require that the global is
    // null again and no window is left.
    std::unique_ptr<TPru> window = createPru();
    globalWhileCreating = Pru;
    throw platform::EReadError("Error reading Pru.Foo: Property Foo does not exist");
  });
  EXPECT_EQ(exitCode, 1);
  EXPECT_NE(globalWhileCreating, nullptr);
  EXPECT_EQ(Pru, nullptr);
  EXPECT_TRUE(backend.windows().empty());
  const std::vector<headless::MessageBoxShown> shown = boxes(backend);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].startupFailure);
  EXPECT_EQ(shown[0].caption, "Application Error");
  EXPECT_EQ(shown[0].text, "Exception EReadError in module PRU.EXE at " + runApplicationAddress() +
                               ".\nError reading Pru.Foo: Property Foo does not exist.");
}

TEST(Startup, AFailureThatGetsPastTheMessageLoopGoesToTheLastResortHandler) {
  // Nothing is posted and nothing closes the window: the headless loop has nothing to wait for.
  headless::HeadlessBackend backend;
  // With an empty queue the loop itself raises the failure, outside any task, so no handler inside
  // the loop can show it and the exit code is 1 instead of 0.
  EXPECT_EQ(runApplication(backend), 1);
  EXPECT_EQ(Pru, nullptr);
  const std::vector<headless::MessageBoxShown> shown = boxes(backend);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Application Error");
  // No executable path was set here, and the module name expected is then plain pru.
  EXPECT_EQ(shown[0].text, "Exception EInvalidOperation in module pru at " +
                               runApplicationAddress() + ".\n" +
                               std::string(headless::kNothingToWaitFor) + ".");
}

struct FailureTextCase {
  const char* className;
  const char* message;
  const char* text;  // after the address
};

TEST(Startup, TheLastResortTextAddsAFullStopUnlessTheMessageEndsInOne) {
  // The address 0x4012AB is padded with zeros to the pointer width: 16 digits or 8.
  const std::string address = sizeof(void*) == 8 ? "00000000004012AB" : "004012AB";
  // Only the very last character counts: a closing bracket or a space still gets a full stop after
  // it, while a message that ends in one gets no second. An empty message gets none, so the text
  // stops after the line break.
  const FailureTextCase cases[] = {
      {"EReadError", "Class TLabel not found", ".\nClass TLabel not found."},
      {"EFOpenError", "Cannot open file x)", ".\nCannot open file x)."},
      {"EFOpenError", "Cannot open file x ", ".\nCannot open file x ."},
      {"EFOpenError", "Cannot open file x.", ".\nCannot open file x."},
      {"Exception", "", ".\n"},
  };
  for (const FailureTextCase& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(startupFailureText(c.className, "pru", 0x4012AB, c.message),
              std::string("Exception ") + c.className + " in module pru at " + address + c.text);
  }
}

}  // namespace

// Releasing the memo's peer: a memo taken off its window keeps its text, one that goes with
// its window builds none, so that closing the window after memory ran out cannot fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "backends/headless/headless_backend.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/memo.h"

namespace {

namespace headless = backends::headless;
namespace native = platform::native;

// A memo peer that cannot build its whole text once memory has run out.
class ExhaustedMemoPeer : public headless::HeadlessMemoPeer {
 public:
  ExhaustedMemoPeer(headless::HeadlessWindowPeer& window, native::ControlEvents& events,
                    const bool& exhausted)
      : HeadlessMemoPeer(window, events), exhausted_(exhausted) {}
  std::string text() const override {
    if (exhausted_) throw std::bad_alloc();
    return HeadlessMemoPeer::text();
  }

 private:
  const bool& exhausted_;
};

class ExhaustedWindowPeer : public headless::HeadlessWindowPeer {
 public:
  ExhaustedWindowPeer(headless::HeadlessBackend& backend, native::WindowEvents& events,
                      const bool& exhausted)
      : HeadlessWindowPeer(backend, events), exhausted_(exhausted) {}
  std::unique_ptr<native::MemoPeer> createMemo(native::ControlEvents& events) override {
    return std::make_unique<ExhaustedMemoPeer>(*this, events, exhausted_);
  }

 private:
  const bool& exhausted_;
};

class ExhaustedBackend : public headless::HeadlessBackend {
 public:
  std::unique_ptr<native::WindowPeer> createWindow(native::WindowEvents& events) override {
    return std::make_unique<ExhaustedWindowPeer>(*this, events, exhausted);
  }
  bool exhausted = false;
};

class MemoRelease : public ::testing::Test {
 protected:
  MemoRelease() : form(std::make_unique<platform::TForm>()) {
    memo = &form->InsertComponent(std::make_unique<platform::TMemo>());
    memo->SetParent(form.get());
    memo->SetText("Prueba de \r\ngrabaci\xF3n/lectura");
  }

  ExhaustedBackend backend;
  platform::TApplication application{backend};
  std::unique_ptr<platform::TForm> form;
  platform::TMemo* memo = nullptr;
};

TEST_F(MemoRelease, AMemoTakenOffItsWindowKeepsItsText) {
  memo->SetParent(nullptr);
  EXPECT_EQ(memo->Peer(), nullptr);
  EXPECT_EQ(memo->Text(), "Prueba de \r\ngrabaci\xF3n/lectura");
}

// In a process of its own: the text was built as the window went, and the failure left a
// destructor, which ends the process.
TEST_F(MemoRelease, ClosingTheWindowAfterMemoryRanOutBuildsNoText) {
  EXPECT_EXIT(
      {
        backend.exhausted = true;
        form.reset();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

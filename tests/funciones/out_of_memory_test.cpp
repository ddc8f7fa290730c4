// Running out of memory anywhere in the four routines: the platform's EOutOfMemory, shown as
// any other failure, with the file and the component as they were.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "funciones/funciones.h"
#include "platform/application.h"
#include "platform/component.h"
#include "platform/exception.h"
#include "streaming/property_model.h"
#include "tests/platform/expect_failure.h"
#include "tests/platform/temp_folder.h"

namespace {

using testing_support::expectFailure;

// A component whose one property runs out of memory whenever it is read or written.
class TGreedy : public platform::TComponent {
 public:
  std::string_view ClassName() const override { return "TGreedy"; }
  // Both accessors throw the bare standard exception, so an EOutOfMemory seen by a test was made
  // from it on the way out of the routine.
  std::string Hunger() const { throw std::bad_alloc(); }
  void SetHunger(std::string) { throw std::bad_alloc(); }
};

class OutOfMemory : public ::testing::Test {
 protected:
  OutOfMemory() {
    // A function-local static registers the class once per process, although the fixture is
    // constructed anew for each test.
    static const streaming::ClassInfo& info = streaming::registerClassInfo(
        streaming::ClassBuilder("TGreedy", nullptr)
            .publish(streaming::stringProperty("Hunger", &TGreedy::Hunger, &TGreedy::SetHunger))
            .build());
    static_cast<void>(info);
    greedy.SetName("Greedy1");
  }

  template <typename F>
  static void runsOutOfMemory(F&& call) {
    // The message carries no full stop here; the one in the box of the last test is added when the
    // failure is shown.
    expectFailure<platform::EOutOfMemory>(call, "EOutOfMemory", "Out of memory");
  }

  TGreedy greedy;
  testing_support::TempFolder folder;
};

TEST_F(OutOfMemory, EachRoutineRaisesThePlatformsFailure) {
  const std::string file = folder / "greedy.txt";
  // The Hunger line is what makes the reading reach the throwing setter, and the same bytes are
  // compared again after the failed writes.
  testing_support::writeBytes(file, "previous\r\nHunger = 'x'\r\nend\r\n");
  runsOutOfMemory([&] { funciones::ComponenteATexto(greedy); });
  runsOutOfMemory(
      [&] { funciones::TextoAComponente(greedy, "object Greedy1: TGreedy\nHunger = 'x'\nend\n"); });
  // With either value of the flag the write must fail and leave the old file whole.
  for (const bool flag : {true, false}) {
    runsOutOfMemory([&] { funciones::GrabarComponente(greedy, file, flag); });
  }
  runsOutOfMemory([&] { funciones::LeerComponente(greedy, file); });
  EXPECT_EQ(testing_support::readBytes(file), "previous\r\nHunger = 'x'\r\nend\r\n");
  // The folder listing shows that no half-written or temporary file stays beside the original.
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"greedy.txt"});
  EXPECT_EQ(greedy.Name(), "Greedy1");
}

TEST_F(OutOfMemory, IsShownAsAnyOtherFailure) {
  backends::headless::HeadlessBackend backend;
  platform::TApplication application(backend);
  // The task throws std::bad_alloc directly, with no routine in between, so deliver itself has to
  // cope with the standard exception.
  application.deliver([] { throw std::bad_alloc(); });
  ASSERT_EQ(backend.shown().size(), 1u);
  const auto* box = std::get_if<backends::headless::MessageBoxShown>(&backend.shown().front());
  // get_if gives null when the record is of another kind, so the test stops here before reading
  // through it.
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, "Out of memory.");
}

}  // namespace

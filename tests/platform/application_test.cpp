// The application object: its title from the executable's path, and the default display of
// the failures that leave a command.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "platform/application.h"
#include "platform/exception.h"

namespace {

namespace headless = backends::headless;

struct TitleCase {
  std::string path;
  std::string title;
};

// The steps run in this order: drop the folders, cut at the first full stop, then lower-case all
// but the first character. "/opt/x/MY.TOOL.EXE" becomes "MY.TOOL.EXE", then "MY", then "My". A
// name that starts with a full stop, or a path that ends in a slash, leaves an empty title.
TEST(ApplicationTitle, IsTheFileNameBeforeItsFirstFullStopLowerCasedAfterItsFirstCharacter) {
  // In the last case a slash, 249 of these characters and another slash make 251, so 4 of the 255
  // characters are left for the name.
  const std::string folder250(250, 'd');
  const TitleCase cases[] = {
      {"/usr/bin/pru", "pru"},
      {"/opt/x/MY.TOOL.EXE", "My"},
      {"/opt/x/DEMO.EXE", "Demo"},
      {"/opt/v1.2/PRU", "Pru"},      // a full stop in a folder's name plays no part
      {"\xC1RBOL.EXE", "\xC1rbol"},  // no folder; Windows-1252: the first letter keeps its case
      {"/x/\xC9\xC9\x8A", "\xC9\xE9\x9A"},
      {"/x/.hidden", ""},
      {"/x/", ""},
#ifdef _WIN32
      {"C:\\Programs\\PRU.EXE", "Pru"},
#else
      // Linux paths have no backslash: a Windows path is one file name here.
      {"C:\\Programs\\PRU.EXE", "C:\\programs\\pru"},
#endif
      // The system reports at most 255 characters: the name keeps 4 of its 10.
      {"/" + folder250.substr(1) + "/ABCDEFGHIJ", "Abcd"},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.path);
    headless::HeadlessBackend backend;
    backend.setExecutablePath(c.path);
    // The title is worked out from the path during construction, so the path must be set first.
    const platform::TApplication application(backend);
    EXPECT_EQ(application.Title(), c.title);
    EXPECT_EQ(backend.applicationTitle(), c.title);
  }
}

TEST(ApplicationTitle, TheExecutablesFileNameKeepsItsFullStops) {
  headless::HeadlessBackend backend;
  backend.setExecutablePath("/opt/x/MY.TOOL.EXE");
  EXPECT_EQ(platform::executableFileName(backend), "MY.TOOL.EXE");
}

// Returns the same backend, so that the path can be set inside the initializer of the application
// member below.
headless::HeadlessBackend& runningFrom(headless::HeadlessBackend& backend, std::string path) {
  backend.setExecutablePath(std::move(path));
  return backend;
}

class ApplicationFailureDisplay : public ::testing::Test {
 protected:
  std::vector<headless::MessageBoxShown> boxes() const {
    std::vector<headless::MessageBoxShown> result;
    for (const headless::Shown& shown : backend.shown()) {
      if (const auto* box = std::get_if<headless::MessageBoxShown>(&shown)) result.push_back(*box);
    }
    return result;
  }

  // Members are initialized in the order of declaration and destroyed in reverse: the backend has
  // to stand before the application that uses it.
  headless::HeadlessBackend backend;
  platform::TApplication application{runningFrom(backend, "/opt/x/DEMO.EXE")};
};

struct FullStopCase {
  const char* message;
  const char* shown;
};

// The last character is compared with '.', which is 46: '/' at 47 gets a full stop, '-' at 45 does
// not. The byte F3 must compare as 243, not as a negative char, to get one. An empty message has
// no last character and stays empty.
TEST_F(ApplicationFailureDisplay, AddsAFullStopAfterALastCharacterAboveTheFullStop) {
  const FullStopCase cases[] = {
      {"Cannot open file xa", "Cannot open file xa."},
      {"Cannot open file x1", "Cannot open file x1."},
      {"Cannot open file x/", "Cannot open file x/."},  // '/' is 47
      {"Cannot open file x\xF3", "Cannot open file x\xF3."},
      {"Cannot open file x.", "Cannot open file x."},
      {"Cannot open file x ", "Cannot open file x "},
      {"Cannot open file x!", "Cannot open file x!"},
      {"Cannot open file x)", "Cannot open file x)"},
      {"Cannot open file x,", "Cannot open file x,"},
      {"Cannot open file x-", "Cannot open file x-"},  // '-' is 45
      {"", ""},
  };
  for (const FullStopCase& c : cases) {
    // deliver lets no failure out, so the loop goes on and leaves one box per case in table order.
    application.deliver([&] { throw platform::EFOpenError(c.message); });
  }
  const std::vector<headless::MessageBoxShown> shown = boxes();
  // Stops the test on a wrong count, because the loop below indexes both lists with the same i.
  ASSERT_EQ(shown.size(), std::size(cases));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(cases[i].message);
    EXPECT_EQ(shown[i].caption, "Demo");
    EXPECT_EQ(shown[i].text, cases[i].shown);
    EXPECT_FALSE(shown[i].startupFailure);
  }
}

TEST_F(ApplicationFailureDisplay, ShowsNothingForEAbortAndGoesOnAfterAFailure) {
  int handled = 0;
  application.deliver([] { throw platform::EAbort("Operation aborted"); });
  // An exception from outside the platform's own hierarchy is shown with its what() text, under
  // the same full stop rule.
  application.deliver([] { throw std::runtime_error("not one of ours"); });
  application.deliver([&] { ++handled; });
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "not one of ours.");
  EXPECT_EQ(handled, 1);
}

}  // namespace

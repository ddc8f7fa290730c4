// The line that the desktop program writes when Qt can open no display: what was tried.
#include <gtest/gtest.h>

#include "backends/qt/platform_start.h"

namespace backends::qt::testing {
namespace {

TEST(PlatformStartTest, TheLineNamesTheDisplaysTriedAndThePlatformAskedFor) {
  const struct {
    DisplayEnvironment environment;
    const char* line;
  } cases[] = {
      {{"", "", ""}, "pru: cannot open display (DISPLAY and WAYLAND_DISPLAY are not set)"},
      {{":7", "", ""}, "pru: cannot open display :7"},
      {{"", "wayland-1", ""}, "pru: cannot open display wayland-1"},
      {{"host:7.0", "wayland-1", ""}, "pru: cannot open display host:7.0 or wayland-1"},
      {{":7", "", "xcb"}, "pru: cannot open display :7 (QT_QPA_PLATFORM=xcb)"},
      {{"", "", "wayland;xcb"},
       "pru: cannot open display (DISPLAY and WAYLAND_DISPLAY are not set; "
       "QT_QPA_PLATFORM=wayland;xcb)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cannotOpenDisplayLine("pru", c.environment), c.line);
  }
}

}  // namespace
}  // namespace backends::qt::testing

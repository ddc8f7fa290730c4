// FlagScope: the flag is set inside the scope and, on leaving, is what it was before, so that a
// scope opened inside another on the same flag leaves it set for the outer one.
#include "platform/flag_scope.h"

#include <gtest/gtest.h>

namespace {

TEST(FlagScope, RestoresTheFlagItFoundSoThatScopesNest) {
  bool flag = false;
  {
    platform::FlagScope outer(flag);
    EXPECT_TRUE(flag);
    {
      platform::FlagScope inner(flag);
      EXPECT_TRUE(flag);
    }
    EXPECT_TRUE(flag) << "the inner scope must not clear the outer one's flag";
  }
  EXPECT_FALSE(flag);
}

}  // namespace

// expectFailure: checks that a call fails with one exception class and its whole message.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/exception.h"

namespace testing_support {

template <typename ExpectedException, typename Call>
void expectFailure(Call&& call, const std::string& className, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "expected " << className << " \"" << message << "\", nothing was raised";
  } catch (const ExpectedException& e) {
    EXPECT_EQ(e.className(), className);
    EXPECT_EQ(e.message(), message);
  } catch (const platform::Exception& e) {
    ADD_FAILURE() << "expected " << className << ", got " << e.className() << " \"" << e.message()
                  << "\"";
  }
}

}  // namespace testing_support

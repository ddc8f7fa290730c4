// Start-up: the application object, the main window, the message loop and the last-resort
// handler.
#include "comp/startup.h"

#include <exception>

#include "platform/application.h"
#include "platform/exception.h"
#include "streaming/standard_classes.h"

namespace {

// The class name that a failure outside the program's own exception classes shows.
constexpr std::string_view kForeignExceptionClass = "Exception";

std::string hexAddress(std::uintptr_t address) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(sizeof(void*) * 2, '0');
  for (auto it = text.rbegin(); it != text.rend() && address != 0; ++it, address >>= 4) {
    *it = kDigits[address & 0xF];
  }
  return text;
}

// kStartupFailureFormat with its two %s and its %p filled in, in order.
std::string fillFormat(std::string_view className, std::string_view module,
                       std::uintptr_t address) {
  const std::string_view texts[] = {className, module};
  std::string result;
  std::size_t nextText = 0;
  const std::string_view format = kStartupFailureFormat;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == 's' && nextText < std::size(texts)) {
        result += texts[nextText++];
        ++i;
        continue;
      }
      if (format[i + 1] == 'p') {
        result += hexAddress(address);
        ++i;
        continue;
      }
    }
    result += format[i];
  }
  return result;
}

std::uintptr_t runApplicationAddress() {
  using RunApplication = int (*)(platform::native::Backend&, const MainWindowFactory&);
  return reinterpret_cast<std::uintptr_t>(static_cast<RunApplication>(&runApplication));
}

// The last-resort handler: a task-modal box without owner.
void showStartupFailure(platform::native::Backend& backend, const std::exception& failure) {
  const auto* own = dynamic_cast<const platform::Exception*>(&failure);
  const std::string_view className =
      own != nullptr ? std::string_view(own->className()) : kForeignExceptionClass;
  backend.showStartupFailureBox(kStartupFailureCaption,
                                startupFailureText(className, platform::executableFileName(backend),
                                                   runApplicationAddress(), failure.what()));
}

}  // namespace

std::string startupFailureText(std::string_view className, std::string_view module,
                               std::uintptr_t address, std::string_view message) {
  std::string text = fillFormat(className, module, address);
  text += '\n';
  text += message;
  if (!message.empty() && message.back() != '.') text += '.';
  return text;
}

int runApplication(platform::native::Backend& backend) {
  return runApplication(backend, createPru);
}

int runApplication(platform::native::Backend& backend, const MainWindowFactory& createWindow) {
  try {
    platform::TApplication application(backend);
    streaming::registerStandardClasses();
    registerPruClass();
    // Pru names the window from the moment it exists; should creating it fail, destroying
    // the half-made window empties Pru again.
    const std::unique_ptr<TPru> window = createWindow();
    return application.Run();
  } catch (const std::exception& failure) {
    showStartupFailure(backend, failure);
    return kExitStartupFailed;
  }
}

// TApplication: title, forms, the default exception display and the message loop.
#include "platform/application.h"

#include <algorithm>
#include <new>

#include "platform/custom_form.h"
#include "platform/exception.h"

namespace platform {
namespace {

// Holds no ownership: the constructor points it at the object being built and the destructor
// clears it.
TApplication* theApplication = nullptr;

// Windows takes both separators (the system itself reports backslashes only).
#ifdef _WIN32
constexpr const char* kPathSeparators = "\\/";
#else
constexpr const char* kPathSeparators = "/";
#endif

// The system reports at most this many characters of the executable's path.
constexpr std::string::size_type kMaxPathLength = 255;

// The cut drops the end of the path, so with 300 characters reported a file name that starts after
// the 255th is lost.
std::string reportedPath(const native::Backend& backend) {
  std::string path = backend.executablePath();
  if (path.size() > kMaxPathLength) path.resize(kMaxPathLength);
  return path;
}

// A path without a separator comes back whole, and one that ends in a separator gives an empty
// name.
std::string afterLastSeparator(const std::string& path) {
  const std::string::size_type separator = path.find_last_of(kPathSeparators);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

TApplication* Application() {
  return theApplication;
}

TApplication::TApplication(native::Backend& backend) : backend_(backend) {
  title_ = titleFromExecutablePath(backend_);
  backend_.setApplicationTitle(title_);
  theApplication = this;
}

TApplication::~TApplication() {
  // If a second application object was made meanwhile, the pointer belongs to that one and must
  // stay.
  if (theApplication == this) theApplication = nullptr;
}

void TApplication::addForm(TComponent& form) {
  forms_.push_back(&form);
}

void TApplication::removeForm(TComponent& form) {
  // The list holds bare pointers, so a form has to be taken out before it dies. Removing the first
  // form makes the next one MainForm, and a form not listed changes nothing.
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
}

std::string withFullStop(std::string message) {
  // The cast keeps bytes from 0x80 up above '.' where char is signed. "Done" becomes "Done.",
  // while "Done!" stays, since '!' is 33 and '.' is 46.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

void TApplication::HandleException(const std::exception& e) {
  if (dynamic_cast<const EAbort*>(&e) != nullptr) return;
  // Running out of memory shows as the platform's own failure.
  const bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
  backend_.showErrorBox(title_, withFullStop(outOfMemory ? EOutOfMemory().message() : e.what()));
}

int TApplication::Run() {
  // The cast gives null when there are no forms or the first is not a TCustomForm; the loop then
  // runs with no window shown here.
  if (auto* form = dynamic_cast<TCustomForm*>(MainForm())) {
    switch (backend_.showRequest()) {
      case kShowMaximized:
        form->SetWindowState(wsMaximized);
        break;
      case kShowMinNoActive:
        form->SetWindowState(wsMinimized);
        break;
      default:
        break;
    }
    form->SetVisible(true);
  }
  return backend_.runMessageLoop();
}

void TApplication::Terminate() {
  backend_.quit(0);
}

std::string executableFileName(const native::Backend& backend) {
  return afterLastSeparator(reportedPath(backend));
}

std::string titleFromExecutablePath(const native::Backend& backend) {
  // On Windows, C:\APPS\PRU.EXE gives PRU.EXE here, then PRU at the first full stop, then Pru.
  std::string name = afterLastSeparator(backend.oemToAnsi(reportedPath(backend)));
  const std::string::size_type dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  if (name.size() > 1) name = name.substr(0, 1) + backend.lowerCase(name.substr(1));
  return name;
}

}  // namespace platform

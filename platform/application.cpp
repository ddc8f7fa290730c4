// TApplication: title, forms, the default exception display and the message loop.
#include "platform/application.h"

#include <algorithm>

#include "platform/exception.h"

namespace platform {
namespace {

TApplication* theApplication = nullptr;

#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

}  // namespace

TApplication* Application() { return theApplication; }

TApplication::TApplication(native::Backend& backend) : backend_(backend) {
  title_ = titleFromExecutablePath(backend_);
  backend_.setApplicationTitle(title_);
  theApplication = this;
}

TApplication::~TApplication() {
  if (theApplication == this) theApplication = nullptr;
}

void TApplication::addForm(TComponent& form) { forms_.push_back(&form); }

void TApplication::removeForm(TComponent& form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
}

std::string withFullStop(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

void TApplication::HandleException(const std::exception& e) {
  if (dynamic_cast<const EAbort*>(&e) != nullptr) return;
  backend_.showErrorBox(title_, withFullStop(e.what()));
}

int TApplication::Run() { return backend_.runMessageLoop(); }

void TApplication::Terminate() { backend_.quit(0); }

std::string titleFromExecutablePath(const native::Backend& backend) {
  // The system reports at most 255 characters of the path.
  std::string path = backend.executablePath();
  if (path.size() > 255) path.resize(255);
  path = backend.oemToAnsi(std::move(path));
  std::string::size_type slash = path.rfind(kPathSeparator);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string::size_type dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  if (name.size() > 1) name = name.substr(0, 1) + backend.lowerCase(name.substr(1));
  return name;
}

}  // namespace platform

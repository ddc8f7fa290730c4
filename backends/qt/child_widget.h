// Ownership of a widget that stands inside another one, whose parent may delete it first.
#pragma once

#include <QPointer>
#include <utility>

namespace backends::qt {

// Creates the widget and deletes it on destruction, unless its parent has deleted it already;
// get() is nullptr from then on.
template <typename W>
class ChildWidget {
 public:
  template <typename... Args>
  explicit ChildWidget(Args&&... args) : widget_(new W(std::forward<Args>(args)...)) {}
  ~ChildWidget() { delete widget_.data(); }
  ChildWidget(const ChildWidget&) = delete;
  ChildWidget& operator=(const ChildWidget&) = delete;

  W* get() const { return widget_.data(); }

 private:
  QPointer<W> widget_;
};

}  // namespace backends::qt

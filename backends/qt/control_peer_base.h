// What the memo and button peers share: their widget, its place, state, font and colour.
#pragma once

#include <QFocusEvent>
#include <QPalette>
#include <QWidget>

#include "backends/qt/child_widget.h"
#include "backends/qt/colors.h"
#include "backends/qt/fonts.h"
#include "platform/native.h"

namespace backends::qt {

// A control widget that reports gaining the focus to its live object. The peer detaches it
// before it goes, so that nothing reaches a live object that no longer exists.
template <typename Base>
class ReportingWidget : public Base {
 public:
  ReportingWidget(QWidget* parent, platform::native::ControlEvents& events)
      : Base(parent), events_(&events) {}

  platform::native::ControlEvents* events() const { return events_; }
  void detach() { events_ = nullptr; }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    Base::focusInEvent(event);
    if (events_ != nullptr) events_->onFocused();
  }

 private:
  platform::native::ControlEvents* events_;
};

// The widget behind a control peer, for the window's tab order.
class QtControl {
 public:
  virtual ~QtControl() = default;
  virtual QWidget* widget() const = 0;
};

// The peer of a control shown by a widget of type W (a ReportingWidget). After the window
// has deleted the widget, every call does nothing.
template <typename Interface, typename W>
class ControlPeerBase : public Interface, public QtControl {
 public:
  struct Roles {
    QPalette::ColorRole text;
    QPalette::ColorRole background;
  };

  ControlPeerBase(QWidget& parent, platform::native::ControlEvents& events, Roles roles)
      : widget_(&parent, events), roles_(roles) {
    widget_.get()->show();  // shown whenever its window is, until told otherwise
  }
  ~ControlPeerBase() override {
    if (W* w = widget_.get()) w->detach();
  }

  QWidget* widget() const override { return widget_.get(); }

  void setBounds(platform::native::Bounds bounds) override {
    if (W* w = widget_.get()) w->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
  }
  void setVisible(bool visible) override {
    if (W* w = widget_.get()) w->setVisible(visible);
  }
  void setEnabled(bool enabled) override {
    if (W* w = widget_.get()) w->setEnabled(enabled);
  }
  void setFont(const platform::native::FontSpec& font) override {
    if (W* w = widget_.get()) {
      w->setFont(toQFont(font));
      setPaletteColor(*w, roles_.text, font.color);
    }
  }
  void setColor(platform::native::Rgb color) override {
    if (W* w = widget_.get()) setPaletteColor(*w, roles_.background, color);
  }
  void setFocus() override {
    if (W* w = widget_.get()) w->setFocus(Qt::OtherFocusReason);
  }
  bool focused() const override {
    const W* w = widget_.get();
    return w != nullptr && w->hasFocus();
  }

 protected:
  W* get() const { return widget_.get(); }

 private:
  // The colour of the enabled control: disabled, it takes the style's greyed colours.
  static void setPaletteColor(QWidget& w, QPalette::ColorRole role, platform::native::Rgb rgb) {
    QPalette palette = w.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, role, toQColor(rgb));
    }
    w.setPalette(palette);
  }

  ChildWidget<W> widget_;
  Roles roles_;
};

}  // namespace backends::qt

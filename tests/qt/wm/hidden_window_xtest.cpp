// The program's window hidden by a window file under a window manager with a task bar
// (icewm): it is iconified, so the task bar keeps it; restored from there it is visible again,
// and closed from there the program ends.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "backends/qt/qt_backend.h"
#include "backends/qt/window_peer.h"
#include "comp/pru.h"
#include "funciones/funciones.h"
#include "platform/application.h"
#include "tests/platform/temp_folder.h"
#include "tests/qt/x11/x_connection.h"

namespace {

using pru_x11::own;

constexpr quint32 kNormalState = 1;
constexpr quint32 kIconicState = 3;
constexpr int kPatienceMs = 10000;

// What the window manager and a task bar see of a window.
class WindowManagerView {
 public:
  WindowManagerView() : x_("No X display to connect to") {}

  // The window's WM_STATE, 0 while it has none.
  quint32 state(xcb_window_t window) const {
    const xcb_atom_t wmState = atom("WM_STATE");
    const auto reply = own(xcb_get_property_reply(
        x_.get(), xcb_get_property(x_.get(), 0, window, wmState, wmState, 0, 2), nullptr));
    if (reply == nullptr || xcb_get_property_value_length(reply.get()) < 4) return 0;
    return *static_cast<const quint32*>(xcb_get_property_value(reply.get()));
  }

  // Whether the window manager lists the window among those a task bar shows.
  bool listed(xcb_window_t window) const {
    const auto reply = own(
        xcb_get_property_reply(x_.get(),
                               xcb_get_property(x_.get(), 0, x_.root(), atom("_NET_CLIENT_LIST"),
                                                XCB_ATOM_WINDOW, 0, 4096),
                               nullptr));
    if (reply == nullptr) return false;
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(windows, windows + count, window) != windows + count;
  }

  // Asks the window manager for the window as a task bar does when its entry is clicked.
  void activateFromTaskBar(xcb_window_t window) const {
    askWindowManager(window, "_NET_ACTIVE_WINDOW", {2, XCB_CURRENT_TIME});  // 2: a task bar
  }
  // Asks the window manager to close the window, as the entry's Close does.
  void closeFromTaskBar(xcb_window_t window) const {
    askWindowManager(window, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, 2});
  }

 private:
  void askWindowManager(xcb_window_t window, const char* request,
                        std::initializer_list<quint32> data) const {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(request);
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(x_.get(), 0, x_.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(x_.get());
  }

  xcb_atom_t atom(const char* name) const {
    const auto reply = own(xcb_intern_atom_reply(
        x_.get(), xcb_intern_atom(x_.get(), 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  pru_x11::XConnection x_;
};

// Lets the program run until the condition holds or the patience ends.
bool waitUntil(const std::function<bool()>& condition) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > kPatienceMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

class HiddenWindowUnderIcewm : public ::testing::Test {
 protected:
  HiddenWindowUnderIcewm() : window_(createPru()) {
    window_->SetVisible(true);
    id_ = static_cast<xcb_window_t>(widget().winId());
  }

  QWidget& widget() const {
    return *dynamic_cast<backends::qt::QtWindowPeer&>(*window_->windowPeer()).widget();
  }

  // Iconified as the window manager and the program both see it, as a user would find it.
  bool iconified() const {
    return wm_.state(id_) == kIconicState && !widget().windowHandle()->isExposed() &&
           widget().isMinimized();
  }

  void read(const std::string& lines) {
    testing_support::writeBytes(folder_ / "window.txt", "object Pru: TPru\r\n" + lines + "end\r\n");
    funciones::LeerComponente(*window_, folder_ / "window.txt");
  }
  std::string save() {
    funciones::GrabarComponente(*window_, folder_ / "saved.txt", false);
    return testing_support::readBytes(folder_ / "saved.txt");
  }

  backends::qt::QtBackend backend_;
  platform::TApplication application_{backend_};
  std::unique_ptr<TPru> window_;
  xcb_window_t id_ = 0;
  WindowManagerView wm_;
  testing_support::TempFolder folder_;
};

TEST_F(HiddenWindowUnderIcewm, StaysOnTheTaskBarIconifiedAndComesBackVisible) {
  ASSERT_TRUE(waitUntil([&] { return wm_.state(id_) == kNormalState && wm_.listed(id_); }));

  read("  Visible = False\r\n");
  EXPECT_FALSE(window_->Visible());
  ASSERT_TRUE(waitUntil([&] { return iconified(); }));
  EXPECT_TRUE(wm_.listed(id_));
  const std::string hidden = save();
  // Saved as any hidden window is: Visible at its default, False, has no line; and iconified
  // only to stay within reach, the window's state is not minimised.
  EXPECT_EQ(hidden.find("Visible"), std::string::npos) << hidden;
  EXPECT_EQ(hidden.find("WindowState"), std::string::npos) << hidden;

  wm_.activateFromTaskBar(id_);
  ASSERT_TRUE(waitUntil([&] { return window_->Visible(); }));
  EXPECT_EQ(wm_.state(id_), kNormalState);
  EXPECT_NE(save().find("  Visible = True\r\n"), std::string::npos);

  // Hidden again, a later file shows it.
  read("  Visible = False\r\n");
  ASSERT_TRUE(waitUntil([&] { return iconified(); }));
  read("  Visible = True\r\n");
  EXPECT_TRUE(window_->Visible());
  EXPECT_TRUE(waitUntil([&] {
    return wm_.state(id_) == kNormalState && widget().windowHandle()->isExposed() &&
           !widget().isMinimized();
  }));
  EXPECT_EQ(window_->WindowState(), platform::wsNormal);
}

// Minimised by the user first, then hidden by a file: the task bar still brings it back.
TEST_F(HiddenWindowUnderIcewm, AMinimisedWindowHiddenComesBackFromTheTaskBar) {
  ASSERT_TRUE(waitUntil([&] { return wm_.state(id_) == kNormalState && wm_.listed(id_); }));
  widget().showMinimized();
  ASSERT_TRUE(waitUntil([&] { return iconified(); }));
  EXPECT_EQ(window_->WindowState(), platform::wsMinimized);

  read("  Visible = False\r\n");
  EXPECT_FALSE(window_->Visible());
  wm_.activateFromTaskBar(id_);
  ASSERT_TRUE(waitUntil([&] { return window_->Visible(); }));
  EXPECT_TRUE(waitUntil([&] { return window_->WindowState() == platform::wsNormal; }));
  EXPECT_TRUE(wm_.listed(id_));
}

// Hidden, the window is closed from the task bar as any other: the program ends with 0.
TEST_F(HiddenWindowUnderIcewm, AHiddenWindowIsClosedFromTheTaskBar) {
  ASSERT_TRUE(waitUntil([&] { return wm_.state(id_) == kNormalState && wm_.listed(id_); }));
  read("  Visible = False\r\n");
  ASSERT_TRUE(waitUntil([&] { return iconified(); }));
  wm_.closeFromTaskBar(id_);
  // Ends the loop as failed should the close never arrive.
  QTimer::singleShot(kPatienceMs, [&] { backend_.quit(99); });
  EXPECT_EQ(backend_.runMessageLoop(), 0);
}

}  // namespace

// The one interface through which live objects reach the screen: peers for the window, the
// memo and the buttons, the four dialogs, the message boxes, font measures, the screen and the
// executable. Each backend (headless, qt, win32) implements it; nothing above it sees a toolkit.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/memo_lines.h"

namespace platform::native {

// Positions and sizes in pixels. For a window: the outer frame on the screen; for a control:
// its place in the window's client area.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Bounds&) const = default;
};

// How far the frame of a window reaches beyond its client area on each side.
struct FrameExtents {
  int left = 0;
  int top = 0;  // the caption bar included
  int right = 0;
  int bottom = 0;
};

// An RGB colour as 0x00BBGGRR.
using Rgb = std::uint32_t;

// A font as a peer shows or measures it; texts are single-byte (ANSI code page).
struct FontSpec {
  std::string name;
  int height = 0;  // negative: the character height in pixels; positive: the cell height
  int charset = 1;
  int pitch = 0;  // 0 default, 1 variable, 2 fixed
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  Rgb color = 0;
  bool operator==(const FontSpec&) const = default;
};

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// What a peer reports to its live object. The live object's handlers run each event through
// the application's exception display, so a peer never sees an exception.
class ControlEvents {
 public:
  virtual ~ControlEvents() = default;
  virtual void onClick() {}
  virtual void onFocused() {}
  virtual void onTextEdited() {}
};

class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // The user (or the system) moved or resized the frame.
  virtual void onBoundsChanged(Bounds outer) = 0;
  virtual void onStateChanged(WindowState state) = 0;
  virtual void onActivated() = 0;
  // The user closed the window by any of the system's means.
  virtual void onCloseRequested() = 0;
  // The user brought back a window that the program had hidden, where a backend keeps a
  // hidden window within the user's reach (iconified) rather than taking it off the screen.
  virtual void onShownByUser() {}
};

class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void setBounds(Bounds bounds) = 0;
  virtual void setVisible(bool visible) = 0;
  virtual void setEnabled(bool enabled) = 0;
  virtual void setFont(const FontSpec& font) = 0;
  virtual void setColor(Rgb color) = 0;
  virtual void setFocus() = 0;
  virtual bool focused() const = 0;
};

class ButtonPeer : public ControlPeer {
 public:
  virtual void setCaption(std::string_view caption) = 0;
};

class MemoPeer : public ControlPeer {
 public:
  // The whole text, lines joined by CR LF.
  virtual void setText(std::string_view text) = 0;
  // The same, for a text that the caller no longer needs: a peer that keeps the text as it
  // is takes it over instead of copying it.
  virtual void takeText(std::string text) { setText(text); }
  // Appends the line and CR LF to the text, after a CR LF when the text does not end in a
  // line break. A peer that can keeps the lines laid out before it.
  virtual void appendLine(std::string_view line);
  // Removes the laid-out line at the index (0 <= index < lines().size()): the text becomes
  // the other laid-out lines, each followed by CR LF, so that a wrapped paragraph becomes
  // separate lines. A peer that can removes only that line when the text already is its
  // lines.
  virtual void deleteLine(int index);
  virtual std::string text() const = 0;
  // The lines as the memo lays them out: with word wrap, a paragraph wider than the memo is
  // several lines; the empty line after a final break is not counted; each line has at most
  // 4096 characters. The memo lays its lines out once and keeps them until something that
  // may change them changes (the text, the bounds, the font, the wrapping, ...); the
  // reference holds until the next call on the peer.
  virtual const MemoLines& lines() const = 0;
  virtual void setWordWrap(bool wordWrap) = 0;
  virtual void setReadOnly(bool readOnly) = 0;
};

class WindowPeer {
 public:
  virtual ~WindowPeer() = default;
  virtual void setBounds(Bounds outer) = 0;
  virtual Bounds bounds() const = 0;
  virtual FrameExtents frameExtents() const = 0;
  virtual void setCaption(std::string_view caption) = 0;
  virtual void setColor(Rgb color) = 0;
  virtual void setVisible(bool visible) = 0;
  // A disabled window takes no input from the mouse or the keyboard, nor do its controls.
  virtual void setEnabled(bool enabled) = 0;
  virtual void setWindowState(WindowState state) = 0;
  // The order in which the focus moves through the controls.
  virtual void setTabOrder(const std::vector<ControlPeer*>& controls) = 0;
  virtual std::unique_ptr<ButtonPeer> createButton(ControlEvents& events) = 0;
  virtual std::unique_ptr<MemoPeer> createMemo(ControlEvents& events) = 0;
};

// Dialog requests and answers, as the dialog components hand them over.
struct FileDialogRequest {
  bool save = false;
  std::string fileName;  // the last confirmed name, filling the buffer
  std::string filter;    // empty: every file listed
  int filterIndex = 1;
  std::string initialDir;
  std::string title;
  std::string defaultExt;
  int bufferSize = 260;  // characters including the terminating null
  bool hideReadOnly = true;
  bool enableSizing = true;
  bool explorer = true;
  bool enableHook = true;
};

struct ColorDialogRequest {
  Rgb color = 0;
  std::array<std::uint32_t, 16> customColors{};  // 0xFFFFFFFF for an undefined slot
  bool rgbInit = true;
  bool enableHook = true;
};

struct ColorDialogAnswer {
  Rgb color = 0;
  std::array<std::uint32_t, 16> customColors{};
};

// A logical font as the font dialog takes and returns it.
struct LogFont {
  std::string faceName;
  int height = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charset = 1;
  bool operator==(const LogFont&) const = default;
};

struct FontDialogRequest {
  LogFont font;
  Rgb color = 0;
  bool screenFonts = true;
  bool effects = true;
  bool enableHook = true;
  int minSize = 0;
  int maxSize = 0;
};

struct FontDialogAnswer {
  LogFont font;
  Rgb color = 0;
  bool scriptChanged = false;
  bool colorChanged = false;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The application's hidden owner window carries the title (and the task-bar entry).
  virtual void setApplicationTitle(std::string_view title) = 0;
  virtual std::unique_ptr<WindowPeer> createWindow(WindowEvents& events) = 0;

  // Modal for the whole application. Nothing on cancel, or when the system's call fails.
  virtual std::optional<std::string> runFileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<ColorDialogAnswer> runColorDialog(const ColorDialogRequest& request) = 0;
  virtual std::optional<FontDialogAnswer> runFontDialog(const FontDialogRequest& request) = 0;
  // The error box: the caption, the text, one OK button and the error icon, owned by the
  // application's hidden window.
  virtual void showErrorBox(std::string_view caption, std::string_view text) = 0;
  // The task-modal box of a failure at start-up, without owner.
  virtual void showStartupFailureBox(std::string_view caption, std::string_view text) = 0;

  virtual int screenPixelsPerInch() const = 0;
  // The height in pixels of the character "0" in the font.
  virtual int textHeight(const FontSpec& font) const = 0;
  // The RGB value of a system colour by its index (8: window text, 15: button face, ...).
  virtual Rgb systemColor(int index) const = 0;

  // The executable's full path as the system reports it.
  virtual std::string executablePath() const = 0;
  virtual std::string oemToAnsi(std::string text) const = 0;
  // The system's lower-casing of single-byte text.
  virtual std::string lowerCase(std::string text) const = 0;
  // The show request of the process's start-up information (1 normal, 3 maximised, 7
  // minimised without activation, ...).
  virtual int showRequest() const = 0;

  // Runs the message loop until quit() is called; returns the exit code given to quit().
  virtual int runMessageLoop() = 0;
  virtual void quit(int exitCode) = 0;
};

}  // namespace platform::native

// Start-up: the application object, the main window Pru and the message loop, with the
// last-resort handler for a failure that the message loop never gets to show.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "comp/pru.h"
#include "platform/native.h"

// The caption of the box that shows a failure at start-up, and its text before the
// message: the exception's class name, the executable's file name and a code address.
inline constexpr std::string_view kStartupFailureCaption = "Application Error";
inline constexpr std::string_view kStartupFailureFormat = "Exception %s in module %s at %p.";

// The exit code of the process when start-up failed; closing the main window gives 0.
inline constexpr int kExitStartupFailed = 1;

// Creates the main window; createPru unless a test puts a failing one in its place.
using MainWindowFactory = std::function<std::unique_ptr<TPru>()>;

// Runs the program on the backend: creates the application object, registers the standard
// classes and TPru, creates the main window into Pru, shows it and runs the message loop
// until it is closed, and returns the loop's exit code. A failure that leaves all this (the
// window's creation, in the first place) is shown by the last-resort handler, and the result
// is then kExitStartupFailed.
int runApplication(platform::native::Backend& backend);
int runApplication(platform::native::Backend& backend, const MainWindowFactory& createWindow);

// The text of the start-up failure box: kStartupFailureFormat filled in, a line break (LF),
// and the message with a full stop added when it is not empty and ends in another character.
// The address is written as Windows writes a pointer: upper-case hexadecimal, two digits per
// byte of a pointer.
std::string startupFailureText(std::string_view className, std::string_view module,
                               std::uintptr_t address, std::string_view message);

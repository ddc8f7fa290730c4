// What the desktop program pru says for --help.
#pragma once

#include <string_view>

// Adjacent literals join into one text at compile time. It ends with a line break, so it can be
// printed as it stands.
inline constexpr std::string_view kPruHelp =
    "Usage: pru [--help | --version]\n"
    "Start Pru, a desktop program for trying out the saving and reading of visual\n"
    "components: one window with a memo and six buttons, which save the memo or the\n"
    "window to a property text file and read such a file back onto it.\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Any other argument is ignored.\n";

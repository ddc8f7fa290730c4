// What proptext says for --help.
#pragma once

#include <string_view>

// Holds the whole help text as one constant: the adjacent literals join with nothing between them,
// so each line carries its own line break, and inline lets several sources include the header and
// share one definition.
inline constexpr std::string_view kProptextHelp =
    "Usage: proptext check FILE\n"
    "  or:  proptext format FILE\n"
    "Check a property text file, or write it again as Pru writes it.\n"
    "With FILE -, read standard input.\n"
    "\n"
    "  check      read FILE; print nothing when it is well formed, else the fault\n"
    "             on standard error\n"
    "  format     read FILE and write what was read to standard output\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Exit status: 0 if FILE is well formed, 1 if it holds a fault or cannot be\n"
    "read or the output cannot be written, 2 for wrong arguments.\n";

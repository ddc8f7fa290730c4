// The texts of proptext: its usage lines, and the words of what diff and merge print beside
// the changes and conflicts themselves.
#pragma once

namespace proptext {

// Printed on standard error for wrong arguments.
inline constexpr char kUsage[] =
    "usage: proptext check|format [-i|--check] [--jobs N] FILE...   (FILE - is standard input)\n"
    "       proptext diff [--git] OLD NEW\n"
    "       proptext merge [--diff3] [--git] BASE OURS THEIRS [PATH]\n";

// diff --git for a path that git has not merged: kUnmergedPath + the path.
inline constexpr char kUnmergedPath[] = "* Unmerged path ";
// merge: one line a conflict on standard error, kConflict + path + ": " + reason.
inline constexpr char kConflict[] = "conflict: ";

}  // namespace proptext

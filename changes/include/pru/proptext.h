// Pru's property text library, whole: reading property text into a tree and writing it again
// (reader.h, writer.h), finding values by path and reading them by type (flat_tree.h),
// changing a file value by value in place (editable_text.h), what changed between two texts
// (tree_diff.h) and their three-way merge (tree_merge.h). Everything is in pru::proptext;
// every failure is a pru::proptext::Exception (exception.h). Needs C++20. With CMake,
// find_package(Pru 1) and link Pru::proptext_changes; with pkg-config, pru-proptext.
//
// Example (the library's tests compile and run it):
//
//   #include <pru/proptext.h>
//
//   #include <iostream>
//   #include <string>
//
//   int main() {
//     namespace pt = pru::proptext;
//     const pt::ReadResult read = pt::tryReadPropertyText(
//         "object Form1: TForm1\n"
//         "  object Memo1: TMemo\n"
//         "    Font.Height = -11\n"
//         "  end\n"
//         "end\n");
//     if (!read) {
//       const pt::ReadError& e = read.error();
//       std::cerr << e.className << " at line " << e.position.line << ": " << e.message << '\n';
//       return 1;
//     }
//     const pt::PropertyTree& tree = *read;
//     std::cout << tree.find("Form1.Memo1.Font.Height")->value_or(0) << '\n';  // -11
//
//     pt::EditableText text{std::string(tree.source())};
//     text.set("Form1.Memo1.Font.Height", pt::Integer{-13});
//     for (const pt::Change& change : pt::diffTrees(tree, text.tree())) {
//       std::string line;
//       pt::appendChangeLine(line, change);
//       std::cout << line << '\n';  // Form1.Memo1.Font.Height: -11 -> -13
//     }
//     std::cout << PRU_PROPTEXT_VERSION_STRING << '\n';
//   }
//
// (end of the example)
#pragma once

#include <pru/proptext/code_page.h>
#include <pru/proptext/editable_text.h>
#include <pru/proptext/exception.h>
#include <pru/proptext/flat_tree.h>
#include <pru/proptext/nested_tree.h>
#include <pru/proptext/number_form.h>
#include <pru/proptext/reader.h>
#include <pru/proptext/text_buffer.h>
#include <pru/proptext/tree_builder.h>
#include <pru/proptext/tree_diff.h>
#include <pru/proptext/tree_merge.h>
#include <pru/proptext/value_form.h>
#include <pru/proptext/version.h>
#include <pru/proptext/writer.h>

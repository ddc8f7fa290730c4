// Uses of the property text library that must not compile, each chosen by PRU_MISUSE; with
// none chosen, the same uses made safely, which must compile.
#include <pru/proptext/reader.h>

#include <string>

using namespace pru::proptext;

int main() {
  const std::string text = "object A: TA\nend\n";
#if PRU_MISUSE == 1
  // The tree dies at the semicolon; its block would dangle.
  const BlockRef root = readPropertyText(text).root();
#elif PRU_MISUSE == 2
  const auto value = readPropertyText(text).find("A.X");
#elif PRU_MISUSE == 3
  // The reader's tree views its text, which dies at the semicolon.
  TextReader reader;
  const PropertyTree& tree = reader.read(std::string(text));
  const BlockRef root = tree.root();
#elif PRU_MISUSE == 4
  const BlockRef root = tryReadPropertyText(text).value().root();
#elif PRU_MISUSE == 5
  // A tree's nodes and arenas are read-only to its users: rewriting a node's data or an
  // arena behind the tree's back would break its views and its long sizes.
  PropertyTree tree = readPropertyText(text);
  tree.nodes()[0].data = 0;
  const BlockRef root = tree.root();
#elif PRU_MISUSE == 6
  PropertyTree tree = readPropertyText(text);
  std::string& names = tree.names();
  names.clear();
  const BlockRef root = tree.root();
#elif PRU_MISUSE == 7
  // The class the library fills trees through is its own, declared but not defined here.
  PropertyTree tree;
  TreeAccess(tree).keepSource(std::string(text));
  const BlockRef root = tree.root();
#else
  const PropertyTree tree = readPropertyText(text);
  const BlockRef root = tree.root();
  const auto value = tree.find("A.X");
  TextReader reader;
  (void)reader.read(text).root();
  const PropertyTree owned = tryReadPropertyText(text).value();
  // Reading the nodes stays open to users.
  if (owned.nodes().size() == 0 || owned.nodes()[0].kind != NodeKind::Block) return 1;
#endif
#if PRU_MISUSE == 2
  return value ? 1 : 0;
#else
  return root.name().empty() ? 1 : 0;
#endif
}

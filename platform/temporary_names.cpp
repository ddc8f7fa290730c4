// Candidate names for a temporary file: a fixed prefix and six random letters.
#include "platform/temporary_names.h"

namespace platform {
namespace {

// How much of the target's name the temporary name keeps.
constexpr std::size_t kMaxTemporaryBaseName = 200;
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

unsigned randomSeed() {
  std::random_device seed;
  return seed();
}

}  // namespace

TemporaryNames::TemporaryNames(std::string_view folder, std::string_view base)
    : prefix_(std::string(folder) + "." + std::string(base.substr(0, kMaxTemporaryBaseName)) + "."),
      random_(randomSeed()) {}

std::string TemporaryNames::next() {
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string name = prefix_;
  for (int i = 0; i < 6; ++i) name += kLetters[pick(random_)];
  return name;
}

}  // namespace platform

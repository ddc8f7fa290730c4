// Names of temporary files: a fixed prefix, the process's id and six random letters.
#include "platform/temporary_names.h"

#include <charconv>
#include <system_error>

namespace platform {
namespace {

// How much of the target's name the temporary name keeps.
constexpr std::size_t kMaxTemporaryBaseName = 200;
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 6;

unsigned randomSeed() {
  std::random_device seed;
  return seed();
}

}  // namespace

TemporaryNames::TemporaryNames(std::string_view folder, std::string_view base,
                               std::uint32_t process)
    : folder_(folder),
      prefix_(std::string(1, '.').append(base.substr(0, kMaxTemporaryBaseName)).append(1, '.')),
      process_(std::to_string(process)),
      random_(randomSeed()) {}

std::string TemporaryNames::next() {
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string name = folder_ + prefix_ + process_ + ".";
  for (std::size_t i = 0; i < kRandomLetters; ++i) name += kLetters[pick(random_)];
  return name;
}

std::optional<std::uint32_t> TemporaryNames::processOf(std::string_view entry) const {
  if (!entry.starts_with(prefix_)) return std::nullopt;
  entry.remove_prefix(prefix_.size());
  // The id as next() writes it: decimal digits without a leading zero, then a point.
  const std::size_t point = entry.find('.');
  if (point == std::string_view::npos || point == 0 || entry.front() == '0') return std::nullopt;
  std::uint32_t process = 0;
  const char* end = entry.data() + point;
  const auto [stop, error] = std::from_chars(entry.data(), end, process);
  if (error != std::errc() || stop != end) return std::nullopt;
  const std::string_view letters = entry.substr(point + 1);
  if (letters.size() != kRandomLetters ||
      letters.find_first_not_of(kLetters) != std::string_view::npos) {
    return std::nullopt;
  }
  return process;
}

}  // namespace platform

// Names of temporaries and backups: the file's name, a fixed mark and six random letters.
#include "platform/temporary_names.h"

#include <cstdint>

namespace platform {
namespace {

constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 6;
constexpr std::string_view kTemporaryMark = ".pru-save.";
constexpr std::string_view kBackupMark = ".pru-backup.";
// "~" and 16 hexadecimal digits, after a name that had to be cut.
constexpr std::size_t kHashLength = 17;

unsigned randomSeed() {
  std::random_device seed;
  return seed();
}

// FNV-1a over the bytes: the same on every system and in every run.
std::uint64_t hashOf(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037u;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211u;
  }
  return hash;
}

std::string hexHash(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::uint64_t hash = hashOf(bytes);
  std::string text(kHashLength, '~');
  for (std::size_t i = kHashLength; i-- > 1;) {
    text[i] = kDigits[hash & 0xF];
    hash >>= 4;
  }
  return text;
}

// The file's name as it goes into the names: whole where the limit allows it, else its first
// bytes (never part of a UTF-8 character) and the hash of the whole name.
std::string fittedName(std::string_view base, std::size_t room) {
  if (base.size() <= room) return std::string(base);
  std::size_t keep = room > kHashLength ? room - kHashLength : 0;
  while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
  return std::string(base.substr(0, keep)) + hexHash(base);
}

}  // namespace

TemporaryNames::TemporaryNames(std::string_view base, Kind kind, std::size_t nameLimit)
    : random_(randomSeed()) {
  const std::string_view mark = kind == Kind::Temporary ? kTemporaryMark : kBackupMark;
  const std::size_t fixed = (kind == Kind::Temporary ? 1 : 0) + mark.size() + kRandomLetters;
  const std::size_t room = nameLimit > fixed + kHashLength ? nameLimit - fixed : kHashLength;
  if (kind == Kind::Temporary) stem_ = ".";
  stem_.append(fittedName(base, room)).append(mark);
}

std::string TemporaryNames::next() {
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string name = stem_;
  for (std::size_t i = 0; i < kRandomLetters; ++i) name += kLetters[pick(random_)];
  return name;
}

bool TemporaryNames::isOwn(std::string_view entry) const {
  if (!entry.starts_with(stem_)) return false;
  const std::string_view letters = entry.substr(stem_.size());
  return letters.size() == kRandomLetters &&
         letters.find_first_not_of(kLetters) == std::string_view::npos;
}

}  // namespace platform

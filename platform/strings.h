// TStrings: the ordered list of single-byte strings that the string list and the memo's lines
// share.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/messages.h"
#include "platform/persistent.h"

namespace platform {

// Raises EStringListError with kListIndexOutOfBounds for the index. Every implementation
// of TStrings calls it when an index is outside its list.
[[noreturn]] void raiseIndexOutOfBounds(int index);

// Indexed from 0. Reading or deleting outside 0..Count()-1, or inserting outside 0..Count(),
// raises EStringListError "List index out of bounds (%d)" with the index.
class TStrings : public TPersistent {
 public:
  std::string_view ClassName() const override { return "TStrings"; }

  virtual int Count() const = 0;
  virtual std::string Get(int index) const = 0;
  // Puts the string at the index; the later strings move down by one.
  virtual void Insert(int index, std::string s) = 0;
  // Removes the string at the index; the later strings move up by one.
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;

  // Appends the string as one item, whatever line breaks it holds.
  virtual void Add(std::string s) { Insert(Count(), std::move(s)); }
  std::string Strings(int index) const { return Get(index); }
  // Replaces the whole content by the source's strings (the source may be this list).
  void Assign(const TStrings& source) { SetStrings(source.ToVector()); }
  // Replaces the whole content by the given strings.
  virtual void SetStrings(std::vector<std::string> strings);
  // Every string, in order.
  virtual std::vector<std::string> ToVector() const;
};

}  // namespace platform

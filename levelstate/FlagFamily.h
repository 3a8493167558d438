#pragma once
// One numbered family of a level's state flags (obj_taken1 .. obj_taken65 and so on), owned by Data.
// Indexed by the number in the member's name: Data::obj_taken[12] is obj_taken12. A number outside
// the family's range names no member: it reads false and a write goes nowhere (see UnknownMember).

#include <array>
#include <string>
#include <string_view>

#include "levelstate/DataVariant.h"

namespace keyhole {

class FlagFamily {
 public:
  // prefix and suffix must be string literals: the member name is prefix + N + suffix.
  constexpr FlagFamily(std::string_view prefix, std::string_view suffix, int last)
      : prefix_(prefix), suffix_(suffix), last_(last) {}

  bool& operator[](int n);
  bool operator[](int n) const;

  bool has(int n) const { return n >= 1 && n <= last_; }
  int first() const { return 1; }
  int last() const { return last_; }
  std::string_view prefix() const { return prefix_; }
  std::string_view suffix() const { return suffix_; }
  std::string nameOf(int n) const;

  // Every flag of the range back to false.
  void clear();
  // Changes the range (the clue family differs between forms) and clears every flag.
  void setLast(int last);

 private:
  static constexpr int kCapacity = kObjectLast;  // the largest family

  std::string_view prefix_;
  std::string_view suffix_;
  int last_;
  std::array<bool, kCapacity + 1> flags_{};  // index 0 unused
  bool sink_ = false;                        // handed out for numbers outside the range
};

}  // namespace keyhole

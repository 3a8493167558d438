#pragma once
// The numbered family of saved puzzle layouts storearr1 .. storearr20, owned by Data. Element K
// (K from 1) of an array is the frame shown by part K of the puzzle; element 0 is an unread text.
// Indexed like the flag families: Data::storearrN[13] is storearr13.

#include <array>
#include <string>

#include "levelstate/DataVariant.h"
#include "platform/store/Value.h"

namespace keyhole {

using LayoutArray = Value::Array;

// A layout array for a puzzle of `parts` parts: the empty text, then `parts` times the number 1.
// A fresh store holds makeLayout(kLayoutParts); the restore rebuilds a missing one smaller.
LayoutArray makeLayout(int parts = kLayoutParts);

class LayoutFamily {
 public:
  LayoutFamily();

  // A number outside 1..20 names no member: it gives a scratch fresh array that is rebuilt on every
  // such access, so nothing written there can be read back (see UnknownMember).
  LayoutArray& operator[](int n);

  bool has(int n) const { return n >= 1 && n <= kLayoutLast; }
  int first() const { return 1; }
  int last() const { return kLayoutLast; }
  static constexpr std::string_view prefix() { return "storearr"; }
  std::string nameOf(int n) const { return std::string(prefix()) + std::to_string(n); }

  // Every array replaced by a fresh one of full length, whatever length it had.
  void renew();

 private:
  std::array<LayoutArray, kLayoutLast + 1> arrays_;  // index 0 unused
  LayoutArray sink_;
};

}  // namespace keyhole

#pragma once
// A display property that notices its changes: it reads as its plain value (the game's scripts
// keep writing `obj->x = 5`), and an assignment that changes it moves the display tree's geometry
// version, so caches built from positions (the hit test's bounds) know when they are stale.
// A field of DisplayObject; the version is the runtime's, frame thread only like the tree.

#include <cstdint>

namespace keyhole {

namespace geometry {
// Moves whenever a position, scale, rotation, visibility or look changes anywhere in any tree.
std::uint64_t version();
void changed();
}  // namespace geometry

template <class T>
class Tracked {
 public:
  // Explicit, so that `cond ? obj->x : 0.0` reads the value instead of being ambiguous.
  constexpr explicit Tracked(T value = T()) : value_(value) {}
  Tracked(const Tracked&) = default;

  constexpr operator T() const { return value_; }
  constexpr T get() const { return value_; }

  Tracked& operator=(T value) {
    // NaN never equals itself: assigning it counts as a change, which is only ever safe.
    if (!(value == value_)) {
      value_ = value;
      geometry::changed();
    }
    return *this;
  }
  Tracked& operator=(const Tracked& other) { return *this = other.value_; }
  Tracked& operator+=(T d) { return *this = static_cast<T>(value_ + d); }
  Tracked& operator-=(T d) { return *this = static_cast<T>(value_ - d); }
  Tracked& operator*=(T d) { return *this = static_cast<T>(value_ * d); }
  Tracked& operator/=(T d) { return *this = static_cast<T>(value_ / d); }

 private:
  T value_;
};

}  // namespace keyhole

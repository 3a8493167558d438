#pragma once
// The rules every listener list of the display tree shares (pointer handlers on objects, the
// stage's leave, key and enter-frame lists): a listener may be bound to an owner object and is
// removed once that owner is destroyed or freed, and the owner is held alive while its listener
// runs; a listener added while a dispatch runs waits for the next event. A ListenerOwner is a plain
// value each list entry keeps.

#include <cstdint>
#include <memory>

namespace keyhole {

class DisplayObject;

class ListenerOwner {
 public:
  ListenerOwner() = default;                  // no owner: the listener lives until it is removed
  ListenerOwner(const DisplayObject& owner);  // NOLINT: an object is an owner where one is expected
  template <class T>
  ListenerOwner(const std::weak_ptr<T>& owner)  // NOLINT
      : bound_(owner.owner_before(std::weak_ptr<T>()) || std::weak_ptr<T>().owner_before(owner)), owner_(owner) {}
  template <class T>
  ListenerOwner(const std::shared_ptr<T>& owner)  // NOLINT
      : bound_(owner != nullptr), owner_(owner) {}

  bool bound() const { return bound_; }
  // An owned listener's owner is freed or destroyed: the listener is spent.
  bool gone() const;
  // The owner, held for the listener's call (null when unbound or gone).
  std::shared_ptr<const DisplayObject> hold() const;
  // The owner is freed or belongs to `domain` (a cancelled package's objects).
  bool staleFor(std::uint32_t domain) const;

 private:
  bool bound_ = false;
  std::weak_ptr<const DisplayObject> owner_;
};

// Dispatch serials: every event dispatch (a pointer event along its whole path, a leave, a key, an
// enter-frame pass) takes a new serial; a listener remembers the newest serial at its adding, and a
// dispatch runs only listeners whose serial is older than its own.
namespace listeners {
std::uint64_t beginDispatch();  // the new dispatch's serial
std::uint64_t newest();         // the serial a listener added now records
inline bool runsIn(std::uint64_t addedAt, std::uint64_t dispatch) { return addedAt < dispatch; }
}  // namespace listeners

}  // namespace keyhole

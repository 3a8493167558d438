/*
 * Answers whether a listener's owner still lives, and numbers the dispatches.
 */
#include "platform/display/ListenerOwner.h"

#include "platform/display/DisplayObject.h"

namespace keyhole {

ListenerOwner::ListenerOwner(const DisplayObject& owner) : bound_(true), owner_(owner.weak_from_this()) {}

bool ListenerOwner::gone() const {
  if (!bound_) return false;
  auto held = owner_.lock();
  // A destroyed owner counts as gone even while something still holds it.
  return !held || held->destroyed();
}

std::shared_ptr<const DisplayObject> ListenerOwner::hold() const {
  if (!bound_) return nullptr;
  auto held = owner_.lock();
  return held && !held->destroyed() ? held : nullptr;
}

bool ListenerOwner::staleFor(std::uint32_t domain) const {
  if (!bound_) return false;
  auto held = owner_.lock();
  // A freed owner is stale for any domain, as its own can no longer be read.
  return !held || held->domain() == domain;
}

namespace listeners {

namespace {
std::uint64_t serial = 0;  // the newest dispatch begun; one thread, one display tree
}

// A listener added during dispatch 5 records 5, and 5 < 5 fails, so it waits for 6.
std::uint64_t beginDispatch() { return ++serial; }
std::uint64_t newest() { return serial; }

}  // namespace listeners

}  // namespace keyhole

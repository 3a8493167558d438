/*
 * Keeps the idle and active states and tells listeners when they change. The state methods update
 * their flag first and then call fire(), which walks the listener list; a call that would not
 * change the flag fires nothing. Removal during a walk just marks an entry, and the outermost
 * fire() erases the marked ones afterwards, so indexes stay valid while listeners add, remove or
 * fire again. Cancelling a domain marks its listeners the same way.
 */
#include "platform/host/Lifecycle.h"

#include <algorithm>

#include "platform/core/Dispatch.h"

namespace keyhole {

const char* toString(LifecycleEvent event) {
  switch (event) {
    case LifecycleEvent::Idle:
      return "idle";
    case LifecycleEvent::UserPresent:
      return "user present";
    case LifecycleEvent::Activate:
      return "activate";
    case LifecycleEvent::Deactivate:
      return "deactivate";
    case LifecycleEvent::NetworkChange:
      return "network change";
  }
  return "?";
}

Lifecycle::Lifecycle() {
  cancellerToken_ = domain::addCanceller([this](DomainId id) { dropDomain(id); });
}

Lifecycle::~Lifecycle() { domain::removeCanceller(cancellerToken_); }

void Lifecycle::addListener(LifecycleEvent event, const std::string& key, std::function<void()> fn) {
  DomainId owner = domain::current();
  if (!domain::alive(owner) || hasListener(event, key)) return;
  listeners_.push_back({event, key, std::move(fn), owner, false});
}

void Lifecycle::removeListener(LifecycleEvent event, const std::string& key) {
  for (auto& l : listeners_) {
    if (!l.removed && l.event == event && l.key == key) {
      l.removed = true;
      // Destroy what it captured now, unless it is running (its lambda must outlive the call).
      if (!firing_) l.fn = nullptr;
    }
  }
  compact();
}

void Lifecycle::compact() {
  if (firing_) return;  // fire() compacts once the outermost walk ends
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.removed; }),
                   listeners_.end());
}

bool Lifecycle::hasListener(LifecycleEvent event, const std::string& key) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const Listener& l) { return !l.removed && l.event == event && l.key == key; });
}

void Lifecycle::dropDomain(DomainId id) {
  for (auto& l : listeners_) {
    if (l.domain == id) l.removed = true;
  }
  compact();
}

void Lifecycle::fire(LifecycleEvent event) {
  // A counter rather than a flag: a listener may cause another event, and the end of that inner
  // walk must not erase entries the outer one still indexes.
  ++firing_;
  // Listeners added while firing wait for the next event: walk only the ones there now.
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
    if (listeners_[i].removed || listeners_[i].event != event) continue;
    std::function<void()> fn = listeners_[i].fn;  // a copy: the listener may remove itself
    DomainId owner = listeners_[i].domain;
    guarded(owner, toString(event), fn);
  }
  --firing_;
  compact();
}

// Zero, a negative number or NaN falls back to the default.
void Lifecycle::setIdleThresholdMs(double ms) { idleMs_ = ms > 0 ? ms : kDefaultIdleMs; }

void Lifecycle::noteInput(double now) {
  lastInput_ = now;
  if (idle_) {
    // Cleared before firing, so a listener that asks sees the app in use and a nested call does
    // not fire again.
    idle_ = false;
    fire(LifecycleEvent::UserPresent);
  }
}

void Lifecycle::checkIdle(double now) {
  // With the default threshold and the last input at 5000, the first check at or after 45000 turns
  // idle.
  if (!idle_ && now - lastInput_ >= idleMs_) forceIdle(now);
}

void Lifecycle::forceIdle(double now) {
  if (idle_) return;
  idle_ = true;
  fire(LifecycleEvent::Idle);
}

void Lifecycle::activate() {
  if (active_) return;
  active_ = true;
  fire(LifecycleEvent::Activate);
}

void Lifecycle::deactivate() {
  if (!active_) return;
  active_ = false;
  fire(LifecycleEvent::Deactivate);
  if (afterDeactivate_) afterDeactivate_();
}

void Lifecycle::networkChanged() { fire(LifecycleEvent::NetworkChange); }

}  // namespace keyhole

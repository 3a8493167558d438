#pragma once
// Owner tags for everything code registers with the runtime (delays, timers, tweens, listeners,
// sounds). A loaded level package runs under a Domain of its own; unloading it cancels the whole
// Domain at once, so nothing of the package's code can run after its code is released.
// The runtime owns the registry; callers hold only ids.

#include <cstdint>
#include <functional>
#include <string>

namespace keyhole {

using DomainId = std::uint32_t;

// The app's own domain; never cancelled.
inline constexpr DomainId kAppDomain = 0;

namespace domain {

// The domain new registrations are tagged with. Dispatch sets it to the owner of the callback being
// run, so a package's callbacks register further callbacks in the package's domain by themselves.
DomainId current();

// A fresh domain for one package load.
DomainId create(std::string label);

// True until the domain is cancelled. Registrations made in a cancelled domain are dropped.
bool alive(DomainId id);

// Cancels the domain: every service drops (and destroys, so no captured code survives) what the
// domain registered. Idempotent.
void cancel(DomainId id);

// Runs `last` once when `id` is cancelled, before any canceller drops what the domain registered:
// a package's last word on unload (it stores what it has earned; the stores are flushed after the
// cancel). It runs under the domain, still alive, so what it registers is dropped by the cancel
// that follows. Ignored for the app's domain and for a domain already cancelled.
void atCancel(DomainId id, std::function<void()> last);

// A service that keeps callbacks registers a canceller, called with each cancelled domain.
// Returns a token for removeCanceller (services that die before the process does).
int addCanceller(std::function<void(DomainId)> canceller);
void removeCanceller(int token);

std::string label(DomainId id);

}  // namespace domain

// Runs a scope under a domain: what the scope registers is owned by that domain.
class DomainScope {
 public:
  explicit DomainScope(DomainId id);
  ~DomainScope();
  DomainScope(const DomainScope&) = delete;
  DomainScope& operator=(const DomainScope&) = delete;

 private:
  DomainId previous_;
};

}  // namespace keyhole

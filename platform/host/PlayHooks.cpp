/*
 * Answers the play runner's questions through callbacks, each kept with the domain that set it.
 * When a domain is cancelled, the canceller registered in the constructor empties its slots, and
 * the readers then return nothing.
 */
#include "platform/host/PlayHooks.h"

namespace keyhole {

PlayHooks::PlayHooks() {
  cancellerToken_ = domain::addCanceller([this](DomainId id) { dropDomain(id); });
}

PlayHooks::~PlayHooks() { domain::removeCanceller(cancellerToken_); }

void PlayHooks::dropDomain(DomainId id) {
  auto drop = [id](auto& slot) {
    if (slot.domain == id) slot.fn = nullptr;
  };
  drop(shell_);
  drop(defaultClip_);
  drop(flag_);
  drop(coins_);
  drop(drag_);
}

Clip* PlayHooks::defaultClip() const {
  // A registered hook may itself answer null; the shell's timeline is the fallback then too.
  if (defaultClip_.fn) {
    if (Clip* c = defaultClip_.fn()) return c;
  }
  return shellTimeline();
}

std::optional<nlohmann::json> PlayHooks::flag(const std::string& name) const {
  if (!flag_.fn) return std::nullopt;
  return flag_.fn(name);
}

std::optional<long long> PlayHooks::coins() const {
  if (!coins_.fn) return std::nullopt;
  return coins_.fn();
}

}  // namespace keyhole

#pragma once
// The dispatch boundary: every frame script, input handler, delay, timer and tween end runs through
// guarded(), under its owner's domain. A MissingChild (or any other exception) stops that callback
// alone: it is logged once, and the runtime goes on.

#include <functional>
#include <string>

#include "platform/core/Domain.h"

namespace keyhole {

// `where` names the boundary for the log line ("frame script of gameMc frame 2", "delay").
void guarded(DomainId owner, const char* where, const std::function<void()>& fn);
// The same, for a boundary named by a kind and a key ("enter frame checkLastFrame"): the name is
// put together only for a log line, not on every call.
void guarded(DomainId owner, const char* kind, const std::string& key, const std::function<void()>& fn);

}  // namespace keyhole

/*
 * Runs a callback under its owner's domain and turns the exceptions it catches into one log line.
 * Both overloads share a template that takes the place name as a callable, so its text is built
 * only when something is logged.
 */
#include "platform/core/Dispatch.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/display/MissingChild.h"

namespace keyhole {

namespace {

template <class Where>
void guardedCall(DomainId owner, const Where& where, const std::function<void()>& fn) {
  // An owner cancelled after registering gets no call.
  if (!fn || !domain::alive(owner)) return;
  DomainScope scope(owner);
  try {
    fn();
  } catch (const MissingChild& e) {
    log::warn(where() + ": missing " + e.what());
  } catch (const MissingLabel& e) {
    log::warn(where() + ": missing label " + e.what());
  } catch (const std::exception& e) {
    log::error(where() + ": " + e.what());
  }
}

}  // namespace

void guarded(DomainId owner, const char* where, const std::function<void()>& fn) {
  guardedCall(
      owner, [where] { return std::string(where); }, fn);
}

void guarded(DomainId owner, const char* kind, const std::string& key, const std::function<void()>& fn) {
  guardedCall(
      owner, [kind, &key] { return std::string(kind) + " " + key; }, fn);
}

}  // namespace keyhole

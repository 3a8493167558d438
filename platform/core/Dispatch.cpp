#include "platform/core/Dispatch.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/display/MissingChild.h"

namespace keyhole {

void guarded(DomainId owner, const char* where, const std::function<void()>& fn) {
  if (!fn || !domain::alive(owner)) return;
  DomainScope scope(owner);
  try {
    fn();
  } catch (const MissingChild& e) {
    log::warn(std::string(where) + ": missing " + e.what());
  } catch (const MissingLabel& e) {
    log::warn(std::string(where) + ": missing label " + e.what());
  } catch (const std::exception& e) {
    log::error(std::string(where) + ": " + e.what());
  }
}

}  // namespace keyhole

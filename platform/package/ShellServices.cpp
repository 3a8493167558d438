#include "platform/package/ShellServices.h"

#include "platform/display/Container.h"
#include "platform/display/DisplayObject.h"

namespace keyhole {

// Out of line so the type's vtable and type info live once, in the runtime library, and a cast made
// from a package or the app meets the same type.
ShellServices::~ShellServices() = default;

ShellServices* findShell(const DisplayObject* from) {
  for (const DisplayObject* at = from; at != nullptr; at = at->parent()) {
    if (auto* shell = dynamic_cast<ShellServices*>(const_cast<DisplayObject*>(at))) return shell;
  }
  return nullptr;
}

}  // namespace keyhole

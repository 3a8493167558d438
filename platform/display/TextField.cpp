#include "platform/display/TextField.h"

namespace keyhole {

// Out of line so the type's vtable and type info live once, in the runtime library, and a cast made
// from a package or the app meets the same type.
TextField::~TextField() = default;

}  // namespace keyhole

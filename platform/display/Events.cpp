/*
 * Turns a pointer kind into a fixed lower-case word; a value outside the enumerators falls past
 * the switch and reads "pointer".
 */
#include "platform/display/Events.h"

namespace keyhole {

const char* toString(PointerKind kind) {
  switch (kind) {
    case PointerKind::Press:
      return "press";
    case PointerKind::Release:
      return "release";
    case PointerKind::Click:
      return "click";
    case PointerKind::Over:
      return "over";
    case PointerKind::Out:
      return "out";
    case PointerKind::Move:
      return "move";
  }
  return "pointer";
}

}  // namespace keyhole

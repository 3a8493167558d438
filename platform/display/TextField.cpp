#include "platform/display/TextField.h"

namespace keyhole {

// The look's box is the field's extent, whatever the text's length (captions are laid out in it).
Rect TextField::localBounds() const { return DisplayObject::localBounds(); }

}  // namespace keyhole

#pragma once
// A text shown as is (coin counters, timer, captions set by code). Its look gives box, size and
// colour; the look's box is the field's extent whatever the text's length (captions are laid out in
// it), so its bounds are those of any display object. Owned by its parent, like every display object.

#include <string>

#include "platform/display/DisplayObject.h"

namespace keyhole {

class TextField : public DisplayObject {
 public:
  ~TextField() override;

  std::string text;
};

}  // namespace keyhole

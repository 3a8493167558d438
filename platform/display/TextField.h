#pragma once
// A text shown as is (coin counters, timer, captions set by code). Its look gives box, size, colour.

#include <string>

#include "platform/display/DisplayObject.h"

namespace keyhole {

class TextField : public DisplayObject {
 public:
  std::string text;
  Rect localBounds() const override;
};

}  // namespace keyhole

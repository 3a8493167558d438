#pragma once
// The place where dragging items and drop rules plug into the game clip: a press on a slot, a
// release anywhere on the stage and the pointer leaving the stage go to the game clip's dragger.
// A level's game clip makes it (with its drop rules) in GameClip::makeDragger; the game clip owns it.

#include "platform/display/Events.h"

namespace keyhole {

class InventorySlot;

class ItemDragger {
 public:
  virtual ~ItemDragger() = default;

  // Press on an inventory slot (`downFun`).
  virtual void downFun(InventorySlot& slot, PointerEvent& event) = 0;
  // Release anywhere on the stage (`upfun`).
  virtual void upfun(PointerEvent& event) = 0;
  // The pointer left the stage (`leavefun`).
  virtual void leavefun() = 0;
  // The inventory closed up (a drag that was under way is over: `clicked` is already false).
  virtual void closedUp() {}
};

}  // namespace keyhole

#pragma once
// The place where dragging items and drop rules plug into the game clip: a press on a slot, a
// release anywhere on the stage and the pointer leaving the stage go to the game clip's dragger,
// which holds the drag under way (`clicked`, `dumobj`, `dragMc`). A level's game clip makes it
// (with its drop rules) in GameClip::makeDragger; the game clip owns it.

#include <memory>

#include "platform/display/Events.h"

namespace keyhole {

class DisplayObject;
class InventorySlot;

class ItemDragger {
 public:
  virtual ~ItemDragger() = default;

  // Press on an inventory slot (`downFun`).
  virtual void downFun(InventorySlot& slot, PointerEvent& event) = 0;
  // Release anywhere on the stage (`upfun`).
  virtual void upfun(PointerEvent& event) = 0;
  // The pointer left the stage (`leavefun`): a drag under way is cancelled, its item shown again.
  virtual void leavefun() = 0;

  // A drag is under way (`clicked`).
  virtual bool dragging() const = 0;
  // The dragged picture (`dragMc`), null between drags.
  virtual std::shared_ptr<DisplayObject> picture() const = 0;
  // The slot pressed last (`dumobj`): the drag's source, which follows its item; null for the
  // blank placeholder.
  virtual InventorySlot* source() const = 0;

  // Every unit of `item` has left the inventory (outside a release of this dragger): a drag of it
  // has nothing left to drop and ends.
  virtual void itemRemoved(int item) = 0;
  // The level ends: the picture goes, nothing is restored or tested.
  virtual void abandon() = 0;
};

}  // namespace keyhole

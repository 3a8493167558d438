/*
 * Switches a slot clip between its item's frame and its empty look, finding the counter and marker
 * by name on each use.
 */
#include "engine/InventorySlot.h"

#include "engine/ViewNumber.h"

namespace keyhole {

void InventorySlot::onCreated() {
  stop();
  if (Clip* marker = ss()) marker->stop();
}

int InventorySlot::number() const { return numberAfter(name(), "pos"); }

TextField* InventorySlot::txt() const { return dynamic_cast<TextField*>(find("txt")); }

Clip* InventorySlot::ss() const {
  DisplayObject* marker = find("ss");
  return marker ? marker->asClip() : nullptr;
}

void InventorySlot::showEmptyLook() {
  lookHidden = true;
  gotoAndStop(emptyFrame());
  if (TextField* t = txt()) t->visible = false;
}

void InventorySlot::showItemAgain() {
  lookHidden = false;
  // Units still in flight are left out: with count 2 and flying 2, the slot stays on its empty
  // frame.
  int shown = count - flying;
  gotoAndStop(objectId != 0 && shown > 0 ? objectId : emptyFrame());
  if (TextField* t = txt()) t->visible = true;
}

}  // namespace keyhole

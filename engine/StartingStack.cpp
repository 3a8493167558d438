/*
 * Grants the seed stack on a new game and marks the slots that show it. The counted entry, the
 * grant and both marker checks do nothing while the level has no stack. Restored and newly opened
 * slots pass different tests but end in the same showMarker.
 */
#include "engine/StartingStack.h"

#include "engine/GameClip.h"
#include "engine/InventorySlot.h"

namespace keyhole {

void StartingStack::fillCountedEntry(std::vector<int>& checkArr) const {
  if (!active() || item < 0) return;
  // The table only ever grows: with item 7 and three entries it becomes eight long, the new ones
  // 0.
  if (static_cast<int>(checkArr.size()) <= item) checkArr.resize(static_cast<std::size_t>(item) + 1, 0);
  checkArr[static_cast<std::size_t>(item)] = count + 1;
}

void StartingStack::grant(GameClip& game) const {
  if (!active()) return;
  game.asign(item, marker, count);
}

void StartingStack::restored(GameClip& game, InventorySlot& slot) const {
  // Both the slot's frame and its objectId must name the seed item; a slot where they differ gets
  // no marker.
  if (!active() || slot.currentFrame() != item || slot.objectId != item) return;
  if (game.inventory().counterText(item, slot.count).empty()) return;
  showMarker(slot);
}

void StartingStack::landed(int landedItem, InventorySlot* slot, bool newSlot) const {
  if (!active() || !markNewSlot || !newSlot || !slot || landedItem != item) return;
  showMarker(*slot);
}

void StartingStack::showMarker(InventorySlot& slot) {
  if (DisplayObject* marker = slot.find("ss")) {
    if (Clip* clip = marker->asClip()) clip->gotoAndStop(2);
  }
}

}  // namespace keyhole

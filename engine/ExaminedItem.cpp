/*
 * Looks the examined item's slot up afresh on each call; item 0 gives null and an empty name.
 */
#include "engine/ExaminedItem.h"

#include "engine/Inventory.h"

namespace keyhole {

InventorySlot* ExaminedItem::slot(const Inventory& inventory) const {
  return item != 0 ? inventory.slot(inventory.getspace(item)) : nullptr;
}

std::string ExaminedItem::lastobj(const Inventory& inventory) const {
  InventorySlot* s = slot(inventory);
  return s ? s->name() : std::string();
}

}  // namespace keyhole

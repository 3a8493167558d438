#pragma once
// The inspection view under way: the view closing it returns to (`lastFrame`) and the item it
// examines, followed by item so that it stays right when the inventory closes up. Opened by a
// press on an examinable item (the dragger), closed by `closeBtn1` (the navigator). Owned by the
// game clip; plain state.

#include <string>
#include <utility>

namespace keyhole {

class Inventory;
class InventorySlot;

struct ExaminedItem {
  std::string lastFrame;  // where closing the inspection view returns to
  int item = 0;           // the item being examined; 0 when none

  void open(std::string from, int examined) {
    lastFrame = std::move(from);
    item = examined;
  }
  // The slot holding the examined item (`lastobj`), null when none holds it.
  InventorySlot* slot(const Inventory& inventory) const;
  // Its name ("pos<N>"), "" when none.
  std::string lastobj(const Inventory& inventory) const;
};

}  // namespace keyhole

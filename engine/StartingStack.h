#pragma once
// The stack of the level's "Seeds" item that a new game starts with (a field of the level's
// definition; levels 4 to 10 have one). A new game grants it in one step without a flight: the
// first free slot, the whole count, the marker flag obj_taken<marker> and `saved`. A continued game
// keeps whatever its record holds and lays the stack marker `ss` (frame 2) over the restored seed
// slot; levels 6 to 10 also mark a new slot that a seed pick-up opens. Plain value, read-only.

#include <vector>

namespace keyhole {

class GameClip;
class InventorySlot;

struct StartingStack {
  static constexpr int kMarker = 40;

  int item = 0;              // the seed item; 0: the level has no starting stack
  int count = 1;             // units on a new game
  int marker = kMarker;      // obj_taken<marker> records the grant (no object of the level uses it)
  bool markNewSlot = false;  // a seed pick-up that opens a new slot lays the marker over it

  bool active() const { return item != 0; }
  // The seed item's counted-items entry (`checkArr`): the start count plus one.
  void fillCountedEntry(std::vector<int>& checkArr) const;

  // The new game's grant (the inventory is built and empty).
  void grant(GameClip& game) const;
  // A slot a continued game restored: the marker over the seed slot that shows its counter.
  void restored(GameClip& game, InventorySlot& slot) const;
  // A landed pick-up of `item` into `slot`.
  void landed(int landedItem, InventorySlot* slot, bool newSlot) const;

  // Puts the slot's marker child `ss` on frame 2 (a slot without one is left as it is).
  static void showMarker(InventorySlot& slot);
};

}  // namespace keyhole

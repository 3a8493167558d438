#pragma once
// One inventory slot clip `pos<N>` (class "InventorySlot"): frame K shows item K, its last frame is
// the empty look; child text `txt` is the counter and child clip `ss` a marker only levels set.
// Holds the slot's state; the Inventory owns the rules and refreshes the look from it.

#include <string>

#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

namespace keyhole {

class InventorySlot : public Clip {
 public:
  // --- state (the Inventory keeps these consistent) ---
  int objectId = 0;         // the item held, 0 for none
  int free = 0;             // 0 empty, 1 in use
  int count = 0;            // units held, saved in the slot's record
  int flying = 0;           // units picked up whose picture is still on its way (not shown yet)
  bool lookHidden = false;  // the item is being examined or dragged: empty look, counter hidden

  // A slot stands on the frame the inventory gives it, and its marker on its frame 1.
  void onCreated() override;

  // N of "pos<N>", 0 when the name is not of that form.
  int number() const;
  int emptyFrame() const { return totalFrames(); }
  bool inUse() const { return free != 0; }

  TextField* txt() const;  // the counter, null when the content has none
  Clip* ss() const;        // the marker, null when the content has none

  // The examined or dragged look, and back (used by inspection views and drags).
  void showEmptyLook();
  void showItemAgain();
};

}  // namespace keyhole

#pragma once
// The inventory bar of the game clip: 30 slots shown five at a time, the pick-up with its flight,
// stacking, counted items, using up and closing up, and the slot records `inv<N>` of the level
// store. Owned by the game clip; the slot clips belong to the display tree (`inventory_mc`).
//
// A pick-up is committed at the tap: the flag, the slot's state and its record, and `saved`, all in
// one step. The flight that follows moves only the picture, so leaving the level (or the package
// being unloaded) during the half second loses nothing. The flight keeps its own item and target.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/InventorySlot.h"
#include "platform/display/Clip.h"
#include "platform/store/Value.h"

namespace keyhole {

class GameClip;

class Inventory {
 public:
  static constexpr int kSlots = 30;
  static constexpr int kPerPage = 5;
  static constexpr double kParkedX = 0;
  static constexpr double kParkedY = -220;
  static constexpr double kFlightMs = 500;

  explicit Inventory(GameClip& game);
  ~Inventory();
  Inventory(const Inventory&) = delete;
  Inventory& operator=(const Inventory&) = delete;

  // Builds the bar once per game, from the store (`arrangeinventary`): empty on a new game (then
  // the level's starting stack), from the checked records `inv<N>` on a continued game.
  void arrangeinventary();
  bool built() const { return built_; }

  // Slot N (1 to 30), or null before the bar is built or outside the range.
  InventorySlot* slot(int n) const;
  InventorySlot* slotNamed(const std::string& name) const;  // "pos<N>"
  Clip* bar() const { return bar_.get(); }

  int getspace(int item) const;  // the slot in use holding the item, 0 for none
  int getfreespace();            // the first empty slot, now in use; 0 when all 30 are in use

  // Picks an item up: sets and stores the flag, puts the unit in its slot and its record, marks
  // the game saved, and flies the item's picture from the pointer to the slot with input blocked.
  // False (nothing changes, input stays open) when all 30 slots hold other items.
  bool clickFunction(int item, const std::string& flag);
  // A unit without a flight (a level's starting stack): object K's flag, a new slot with `count`.
  void asign(int item, int object, int count = 1);

  void down_Fun();
  void up_Fun();

  // Uses up one unit of `slot` (the drag's source, `dumobj`), then closes up. True when that was
  // its last unit (the slot emptied); a slot not in use is left alone (false).
  bool rearrange1(InventorySlot& slot);
  // Removes every unit of the item, then closes up. True when a slot held it. Callers other than
  // the game clip's own `visiblefalse` leave a drag of the item going: go through the game clip.
  bool visiblefalse(int item);
  void visibletrue(int item);  // the slot holding the item shows it again
  void rearrange();            // closes the gap up, then saves every slot
  void restore();              // writes every slot's record

  // The look of one slot from its state: frame and counter.
  void refresh(InventorySlot& slot) const;
  // Counter text of `count` units of `item` ("" when it does not show).
  std::string counterText(int item, int count) const;

  // The end routine: slot handlers off, flights dropped (their units are in their slots already).
  void removeHandlers();
  void dropFlights();
  bool flightPending() const { return !flights_.empty(); }

  int invcnt = 0;            // page shown, from 0
  int freespace = 0;         // the slot the last pick-up went to
  int gets = 0;              // the slot that already held the last picked-up item, 0 for a new slot
  std::vector<double> xpos;  // slot places as laid out, by position (index 0 a placeholder)
  std::vector<double> ypos;

 private:
  struct Flight;

  void clearSlot(InventorySlot& s);
  void writeRecord(const InventorySlot& s);
  Value recordOf(const InventorySlot& s) const;
  bool parked(const InventorySlot& s) const;
  int firstShown() const;  // the first slot not parked off the bar, 0 for none
  void zoomin(InventorySlot& s);
  void zoomout(InventorySlot& s);
  void land(Flight* flight);
  void removePicture(Flight& flight);  // its tweens stopped, off the display tree
  void blockForFlight();
  void openAfterFlights();
  void restoreFromRecords();
  // After a close-up: an emptied page shown gives way to the last page that holds items.
  void showFilledPage();

  GameClip& game_;
  std::shared_ptr<Clip> bar_;
  std::array<std::shared_ptr<InventorySlot>, kSlots + 1> slots_{};  // index 0 unused
  std::vector<std::unique_ptr<Flight>> flights_;
  std::shared_ptr<DisplayObject> blocker_;
  bool built_ = false;
};

}  // namespace keyhole

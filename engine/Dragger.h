#pragma once
// The engine's press, release and cancel handling of inventory items (`downFun`, `upfun`,
// `leavefun`): a press opens an examinable item's inspection view or starts dragging the item's
// picture; a release runs the level's DropTable in order; leaving the stage cancels. The drag
// follows its item, not a slot: when the inventory closes up during a drag the drag goes on from
// the item's new slot, and when the item itself is removed the drag ends. The drag state (`clicked`,
// `dumobj`, `dragMc`) is the dragger's own. A level's game clip makes one in GameClip::makeDragger;
// the game clip owns it.

#include <memory>
#include <string_view>

#include "engine/DropRules.h"
#include "engine/ItemDragger.h"

namespace keyhole {

class GameClip;
class InventorySlot;

struct DragOptions {
  // The item name shows on a press (a definition with namesOnHover shows it on hover instead).
  bool nameOnPress = true;
};

class Dragger : public ItemDragger {
 public:
  Dragger(GameClip& game, DropTable table, DragOptions options = {});

  void downFun(InventorySlot& slot, PointerEvent& event) override;
  void upfun(PointerEvent& event) override;
  void leavefun() override;
  // A drag is under way (its release, once begun, has ended it: `clicked` is false for the rules).
  bool dragging() const override { return item_ != 0 && !releasing_; }
  std::shared_ptr<DisplayObject> picture() const override { return dragMc_; }
  InventorySlot* source() const override;
  void itemRemoved(int item) override;
  void abandon() override;

  // The press and the release without events (the pointer's place is the stage's).
  void press(InventorySlot& slot);
  void release();

  int draggedItem() const { return item_; }

  // The group check of group clip `group` ("zm8"), now: a level's own delayed-check method may
  // call it. False when the group is incomplete or the table has no such group.
  bool groupCheck(std::string_view group);
  static bool checkvariables(int first, int last, std::string_view prefix) {
    return keyhole::checkvariables(first, last, prefix);
  }

  const DropTable& table() const { return table_; }

 private:
  void startDrag(InventorySlot& slot);
  void showAgain(InventorySlot& slot);
  void dropPicture();

  GameClip& game_;
  DropTable table_;
  DragOptions options_;
  int item_ = 0;     // the item being dragged (`clicked` while not 0)
  int pressed_ = 0;  // the item of the slot pressed last (`dumobj` is the slot holding it); 0 none
  std::shared_ptr<DisplayObject> dragMc_;  // the dragged picture; null between drags
  bool releasing_ = false;                 // the release's rules are running
};

}  // namespace keyhole

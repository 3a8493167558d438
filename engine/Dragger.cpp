#include "engine/Dragger.h"

#include "engine/GameClip.h"
#include "engine/ShownItemName.h"
#include "engine/SlotGroupRule.h"
#include "engine/ViewNumber.h"
#include "platform/core/Log.h"

namespace keyhole {

Dragger::Dragger(GameClip& game, DropTable table, DragOptions options)
    : game_(game), table_(std::move(table)), options_(options) {}

void Dragger::downFun(InventorySlot& slot, PointerEvent&) { press(slot); }

void Dragger::upfun(PointerEvent&) { release(); }

void Dragger::showAgain(InventorySlot& slot) {
  slot.showItemAgain();
  game_.inventory().refresh(slot);
}

void Dragger::press(InventorySlot& slot) {
  if (options_.nameOnPress) {
    if (TextField* name = game_.childText("name_txt")) {
      name->visible = true;
      name->text = shownItemName(game_.tables().nameOf(slot.currentFrame()));
    }
  }
  bool shown = slot.inUse() && slot.objectId != 0 && slot.count - slot.flying > 0;
  if (item_ != 0 || !shown) {
    // Nothing starts. A drag under way keeps its own source.
    if (item_ == 0) pressed_ = 0;
    return;
  }
  pressed_ = slot.objectId;
  if (Container* bar = slot.parent()) bar->raiseToTop(&slot);
  slot.showEmptyLook();

  auto examinable = game_.tables().inspection.find(slot.objectId);
  if (examinable == game_.tables().inspection.end()) {
    startDrag(slot);
    return;
  }
  const std::string here = game_.currentLabel();
  if (!isInspectionLabel(here)) {
    if (!game_.hasLabel(examinable->second)) {
      log::warn(game_.name() + ": no inspection view \"" + examinable->second + "\" for item " +
                std::to_string(slot.objectId));
      showAgain(slot);
      return;
    }
    game_.examined().open(here, slot.objectId);
    game_.gotoAndStop(examinable->second);
    return;
  }
  // Inside an inspection view another examinable item opens nothing; the examined one keeps its
  // empty look.
  if (slot.objectId != game_.examined().item) showAgain(slot);
}

InventorySlot* Dragger::source() const {
  const Inventory& inv = game_.inventory();
  return pressed_ != 0 ? inv.slot(inv.getspace(pressed_)) : nullptr;
}

void Dragger::startDrag(InventorySlot& slot) {
  std::shared_ptr<Clip> picture = game_.makeItemPicture(slot.objectId);
  if (!picture) {
    log::warn(game_.name() + ": no item picture \"tweenMc\" to drag");
    showAgain(slot);
    return;
  }
  picture->mouseEnabled = false;
  picture->mouseChildren = false;
  Point at = game_.pointerHere();
  picture->x = at.x;
  picture->y = at.y;
  game_.addChild(picture);
  dragMc_ = picture;
  item_ = slot.objectId;
  picture->startDrag(true);
}

void Dragger::dropPicture() {
  if (std::shared_ptr<DisplayObject> picture = std::move(dragMc_)) {
    picture->stopDrag();
    if (Container* p = picture->parent()) p->removeChild(picture.get());
  }
  dragMc_.reset();
}

void Dragger::release() {
  if (item_ == 0) return;
  const int item = item_;
  Inventory& inv = game_.inventory();
  if (InventorySlot* held = inv.slot(inv.getspace(item))) showAgain(*held);
  Rect picture = dragMc_ ? dragMc_->bounds() : Rect{};
  // The picture stays for the rules (a filling row hides it) and goes when they are done.
  std::shared_ptr<DisplayObject> dragged = dragMc_;

  struct Finish {
    Dragger& d;
    ~Finish() {
      d.releasing_ = false;
      d.item_ = 0;
      d.dropPicture();
    }
  } finish{*this};
  releasing_ = true;
  DropContext drop(game_, item, picture, dragged.get());
  // A copy of the table's entries: a rule's follow-up may do anything, the table stays whole.
  std::vector<std::shared_ptr<ReleaseRule>> rules = table_.rules();
  for (const auto& rule : rules) rule->onRelease(drop);
}

void Dragger::leavefun() {
  if (item_ == 0) return;
  const int item = item_;
  item_ = 0;
  dropPicture();
  Inventory& inv = game_.inventory();
  if (InventorySlot* held = inv.slot(inv.getspace(item))) showAgain(*held);
  pressed_ = 0;
}

// A removal during this drag's own release is part of the release; any other removal of the
// dragged item ends the drag, its picture goes. (A close-up that only moves the item needs
// nothing: the drag follows its item.)
void Dragger::itemRemoved(int item) {
  if (releasing_ || item_ == 0 || item != item_) return;
  item_ = 0;
  pressed_ = 0;
  dropPicture();
}

void Dragger::abandon() {
  item_ = 0;
  pressed_ = 0;
  dropPicture();
}

bool Dragger::groupCheck(std::string_view group) {
  SlotGroup* g = table_.group(group);
  if (!g) {
    log::warn(game_.name() + ": no slot group " + std::string(group));
    return false;
  }
  return g->check(game_);
}

}  // namespace keyhole

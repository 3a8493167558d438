#include "engine/Dragger.h"

#include "engine/GameClip.h"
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
      name->text = game_.tables().nameOf(slot.currentFrame());
    }
  }
  bool shown = slot.inUse() && slot.objectId != 0 && slot.count - slot.flying > 0;
  if (item_ != 0 || !shown) {
    // Nothing starts. A drag under way keeps its own source.
    if (item_ == 0) game_.dumobj = nullptr;
    return;
  }
  game_.dumobj = &slot;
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
    game_.lastFrame = here;
    game_.lastobj = slot.name();
    game_.examinedItem = slot.objectId;
    game_.gotoAndStop(examinable->second);
    return;
  }
  // Inside an inspection view another examinable item opens nothing; the examined one keeps its
  // empty look.
  bool examined = game_.examinedItem != 0 ? slot.objectId == game_.examinedItem : slot.name() == game_.lastobj;
  if (!examined) showAgain(slot);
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
  game_.dragMc = picture;
  game_.clicked = true;
  item_ = slot.objectId;
  picture->startDrag(true);
}

void Dragger::dropPicture() {
  if (std::shared_ptr<DisplayObject> picture = game_.dragMc) {
    picture->stopDrag();
    if (Container* p = picture->parent()) p->removeChild(picture.get());
  }
  game_.dragMc.reset();
}

void Dragger::release() {
  if (item_ == 0) return;
  const int item = item_;
  game_.clicked = false;
  Inventory& inv = game_.inventory();
  if (InventorySlot* held = inv.slot(inv.getspace(item))) showAgain(*held);
  Rect picture = game_.dragMc ? game_.dragMc->bounds() : Rect{};

  struct Finish {
    Dragger& d;
    ~Finish() {
      d.releasing_ = false;
      d.item_ = 0;
      d.dropPicture();
    }
  } finish{*this};
  releasing_ = true;
  DropContext drop(game_, item, picture);
  // A copy of the table's entries: a rule's follow-up may do anything, the table stays whole.
  std::vector<std::shared_ptr<ReleaseRule>> rules = table_.rules();
  for (const auto& rule : rules) rule->onRelease(drop);
}

void Dragger::leavefun() {
  if (item_ == 0) return;
  const int item = item_;
  game_.clicked = false;
  item_ = 0;
  dropPicture();
  Inventory& inv = game_.inventory();
  if (InventorySlot* held = inv.slot(inv.getspace(item))) showAgain(*held);
  game_.dumobj = nullptr;
}

// The inventory closed up (it has set `clicked` false). A use during this drag's own release is
// part of the release; any other close-up either moved the dragged item (the drag goes on from its
// new slot) or removed it (the drag ends, its picture goes).
void Dragger::closedUp() {
  if (releasing_ || item_ == 0) return;
  Inventory& inv = game_.inventory();
  if (InventorySlot* held = inv.slot(inv.getspace(item_))) {
    game_.clicked = true;
    game_.dumobj = held;
    return;
  }
  item_ = 0;
  dropPicture();
  game_.dumobj = nullptr;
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

#include "engine/Navigator.h"

#include <algorithm>
#include <vector>

#include "engine/DropRules.h"
#include "engine/GameClip.h"
#include "engine/ItemDragger.h"
#include "engine/ViewNumber.h"
#include "levelstate/Data.h"
#include "platform/core/Log.h"

namespace keyhole {

Navigator::Navigator(GameClip& game, NavigationTables tables) : game_(game), tables_(std::move(tables)) {}

void Navigator::zoomfun(PointerEvent& event) { tapped(event.target); }

void Navigator::tapped(DisplayObject* target) {
  if (!target || target == &game_ || GameClip::of(target) != &game_) return;
  // A blocked game clip reports no instance of its own; checked here as well so that a tap that
  // reaches a child some other way still does nothing.
  if (!game_.mouseChildren) return;
  const std::string name = target->name();
  if (name.empty()) return;

  if (name == "backbtn") {
    goToView(game_.backstr);
  } else if (name == "closeBtn1") {
    closeInspection();
  } else if (name.find("zoom") != std::string::npos) {
    goToView(name);
  } else if (name.find("main") != std::string::npos) {
    goToView(name);
  } else if (name.find("object") != std::string::npos) {
    // Only "object" followed by digits names an object; anything else containing the word is a
    // content fault that does nothing.
    int object = numberAfter(name, "object");
    if (object >= 1) pickUp(object, *target);
  }
}

// A label the game clip lacks is a content fault: the view shown stays as it is.
void Navigator::goToView(const std::string& label) {
  if (label.empty() || !game_.hasLabel(label)) {
    log::warn(game_.name() + ": no view \"" + label + "\" to go to");
    return;
  }
  game_.gotoAndStop(label);
}

void Navigator::pickUp(int object, DisplayObject& instance) {
  const std::string flag = "obj_taken" + std::to_string(object);
  if (!Data::hasMember(flag)) {
    log::warn(game_.name() + ": object " + std::to_string(object) + " has no flag " + flag);
    return;
  }
  // An object already taken (a view script that forgot to hide it, a second tap reaching it)
  // gives nothing more.
  if (Data::flag(flag)) return;
  const StackedPickup* range = pickupRangeFor(tables_.pickups, object);
  int item = range ? range->item : object;
  game_.playsound("itemcollect");
  instance.visible = false;
  if (!game_.clickFunction(item, flag)) {
    // Nothing was taken (no free slot, an item the level lacks): the object stays where it was.
    instance.visible = true;
    return;
  }
  if (range && range->after) range->after(game_, object);
  if (const LevelDefinition* def = game_.definition()) {
    const SeedGoal& goal = def->seedGoal;
    if (goal.test == SeedGoal::Test::OnTap && goal.isSeed(object)) goal.tryStart(game_);
  }
}

void Navigator::closeInspection() {
  // A drag cannot be under way during a tap; should one be, it ends cleanly first.
  if (ItemDragger* d = game_.dragger(); d && d->dragging()) d->leavefun();

  Inventory& inv = game_.inventory();
  ExaminedItem& inspection = game_.examined();
  // The examined item is followed by item: slots may have moved, or the item may be gone.
  InventorySlot* examined = inspection.slot(inv);
  int item = examined ? examined->objectId : 0;
  if (examined) {
    examined->showItemAgain();
    inv.refresh(*examined);
  }
  inspection.item = 0;
  if (item != 0) {
    const int position = examined ? examined->number() : 0;
    std::vector<int> removed;
    for (const CloseInnerRule& rule : tables_.closeRules) {
      if (tables_.closeRulesReadSlot) {
        InventorySlot* now = position != 0 ? inv.slot(position) : nullptr;
        item = now ? now->objectId : 0;
      }
      if (rule.item != item || item == 0 || !allFlagsSet(rule.flags)) continue;
      if (std::find(removed.begin(), removed.end(), rule.item) != removed.end()) continue;
      removed.push_back(rule.item);
      game_.visiblefalse(rule.item);
    }
  }
  if (inspection.lastFrame.empty() || !game_.hasLabel(inspection.lastFrame)) {
    log::warn(game_.name() + ": inspection view closed with nowhere to return to");
    if (game_.hasLabel(Data::currentlabel)) game_.gotoAndStop(Data::currentlabel);
    return;
  }
  game_.gotoAndStop(inspection.lastFrame);
}

}  // namespace keyhole

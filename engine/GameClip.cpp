/*
 * Joins a level's definition to the running clip: it builds the navigator and dragger from the
 * definition, passes inventory and slot events on to it, and finds the objects around and inside
 * the clip. Each event runs the definition's built-in handling first and the level's own hook
 * second, so a hook sees the finished result. Without a definition those steps do nothing. Lookups
 * return null when nothing is found, and callers have to test for that.
 */
#include "engine/GameClip.h"

#include "engine/Dragger.h"
#include "engine/InventorySlot.h"
#include "engine/LevelRoot.h"
#include "engine/Navigator.h"
#include "engine/ShownItemName.h"
#include "engine/ViewNumber.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole {

GameClip::GameClip(LevelTables tables) : tables_(std::move(tables)), inventory_(*this) {}

// The tables are read from the member, since the parameter has already been moved from; this
// relies on definition_ being declared before tables_.
GameClip::GameClip(std::shared_ptr<const LevelDefinition> definition)
    : definition_(std::move(definition)),
      tables_(definition_ ? definition_->gameTables() : LevelTables{}),
      inventory_(*this) {}

std::unique_ptr<ViewNavigator> GameClip::makeNavigator() {
  if (!definition_) return nullptr;
  return std::make_unique<Navigator>(*this, definition_->navigation);
}

std::unique_ptr<ItemDragger> GameClip::makeDragger() {
  if (!definition_) return nullptr;
  // The definition holds a function that makes the table, called anew for each dragger; without
  // one the dragger still exists but has no rules.
  DropTable drops = definition_->drops ? definition_->drops() : DropTable{};
  // A copy, so the change below leaves the shared definition as it was.
  DragOptions options = definition_->drag;
  // The hover form shows nothing on a press.
  if (definition_->namesOnHover) options.nameOnPress = false;
  return std::make_unique<Dragger>(*this, std::move(drops), options);
}

void GameClip::grantStartingStack() {
  if (definition_) definition_->startingStack.grant(*this);
  // Runs after the starting stack is granted, so a level can add to it or alter it.
  if (definition_ && definition_->hooks.grantStartingStack) definition_->hooks.grantStartingStack(*this);
}

void GameClip::restoredSlot(InventorySlot& slot) {
  if (definition_) definition_->startingStack.restored(*this, slot);
  if (definition_ && definition_->hooks.restoredSlot) definition_->hooks.restoredSlot(*this, slot);
}

void GameClip::pickupLanded(int item, InventorySlot* slot, bool newSlot) {
  if (definition_) {
    definition_->startingStack.landed(item, slot, newSlot);
    // Seed goals with another kind of test are not tried here; the landing is passed to the
    // starting stack first.
    if (definition_->seedGoal.test == SeedGoal::Test::OnLanding) definition_->seedGoal.tryStart(*this);
  }
  if (definition_ && definition_->hooks.pickupLanded) definition_->hooks.pickupLanded(*this, item, slot, newSlot);
}

void GameClip::slotOver(InventorySlot& slot) {
  if (definition_ && definition_->namesOnHover) {
    // Read once, from the picture the slot shows now (its empty look gives the empty name).
    if (TextField* name = childText("name_txt")) {
      name->visible = true;
      name->text = shownItemName(tables().nameOf(slot.currentFrame()));
    }
  }
  if (definition_ && definition_->hooks.slotOver) definition_->hooks.slotOver(*this, slot);
}

void GameClip::slotOut(InventorySlot& slot) {
  if (definition_ && definition_->namesOnHover) {
    if (TextField* name = childText("name_txt")) name->visible = false;
  }
  if (definition_ && definition_->hooks.slotOut) definition_->hooks.slotOut(*this, slot);
}

GameClip::~GameClip() = default;

LevelRoot* GameClip::root() const {
  // Starts at the parent and climbs, so the nearest level root is the one found.
  for (Container* at = parent(); at != nullptr; at = at->parent()) {
    if (auto* r = dynamic_cast<LevelRoot*>(at)) return r;
  }
  return nullptr;
}

ShellServices* GameClip::theParent() const {
  LevelRoot* r = root();
  return r ? r->theParent : nullptr;
}

GameClip* GameClip::of(const DisplayObject* inside) {
  // Begins with the object itself, so a game clip passed in is its own answer, and null gives
  // null.
  for (const DisplayObject* at = inside; at != nullptr; at = at->parent()) {
    if (auto* g = dynamic_cast<const GameClip*>(at)) return const_cast<GameClip*>(g);
  }
  return nullptr;
}

bool GameClip::isResumableView(const std::string& label) const {
  // The label must have the right form and also exist in this clip; startfun falls back to main1
  // when this fails, so a stored label can't lead to an absent frame.
  return (isRoomLabel(label) || isCloseUpLabel(label)) && hasLabel(label);
}

void GameClip::sharedfun() {
  // The store gets the test as a callback because the labels belong to this clip.
  store_.sharedfun([this](const std::string& label) { return isResumableView(label); });
}

std::shared_ptr<Clip> GameClip::makeItemPicture(int item) const {
  const SymbolLibrary* lib = library();
  // The symbol is looked up before it is created, so content without it gives null here.
  if (!lib || !lib->find("tweenMc")) return nullptr;
  auto picture = std::dynamic_pointer_cast<Clip>(lib->create("tweenMc"));
  if (!picture) return nullptr;
  picture->setName("tweenMc");
  // Keeps the frame within the clip: with 30 frames, item 0 shows frame 1 and item 35 shows frame
  // 30.
  int frame = item < 1 ? 1 : (item > picture->totalFrames() ? picture->totalFrames() : item);
  picture->gotoAndStop(frame);
  return picture;
}

Stage* GameClip::anyStage() const { return stage() ? stage() : runtime().stage; }

Point GameClip::pointerHere() const {
  const Stage* st = anyStage();
  // With no stage at all the result is a default point, which callers can't tell from a real
  // position.
  return st ? globalToLocal(st->pointer()) : Point{};
}

Clip* GameClip::childClip(const std::string& name) const {
  DisplayObject* o = find(name);
  return o ? o->asClip() : nullptr;
}

TextField* GameClip::childText(const std::string& name) const { return dynamic_cast<TextField*>(find(name)); }

DisplayObject* GameClip::pageButton(const std::string& name) const {
  // A direct child wins over a button of the same name in the bar.
  if (DisplayObject* o = find(name)) return o;
  if (auto* bar = find("inventory_mc"); bar && bar->asContainer()) return bar->asContainer()->find(name);
  return nullptr;
}

void GameClip::visiblefalse(int item) {
  // The dragger hears of it only when the inventory call returns true; the null test covers calls
  // made before startfun has created the dragger.
  if (inventory_.visiblefalse(item) && dragger_) dragger_->itemRemoved(item);
}

}  // namespace keyhole

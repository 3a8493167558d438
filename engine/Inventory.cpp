/*
 * Keeps the slots' state in step with three things: the stored records, the look of each slot and
 * the page on show. A pick-up changes slot, record and flag first and then starts a flight; the
 * units still flying are held back from the display until `land` releases them. Using an item up
 * empties a slot, and `rearrange` then shifts the later slots down and saves, so the slots in use
 * stay packed from slot 1. Paging relies on that packing and works by moving slots between
 * recorded places and a parked position. `arrangeinventary` has to run first, since it fills the
 * slot table and the recorded places.
 */
#include "engine/Inventory.h"

#include <algorithm>
#include <cmath>

#include "engine/GameClip.h"
#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Look.h"
#include "platform/display/Stage.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweens.h"

namespace keyhole {

namespace {

constexpr int kMaxCount = 99999;  // more units than any level holds; larger stored counts are cut

std::string slotName(int n) { return "pos" + std::to_string(n); }
std::string recordKey(int n) { return "inv" + std::to_string(n); }

// A stored number that is a whole number within [low, high].
bool wholeIn(const Value& v, double low, double high, int& out) {
  if (!v.isNumber()) return false;
  double d = v.asNumber();
  // The range is checked before the cast because converting a double that does not fit an int is
  // undefined. Comparing with the floor rejects fractions such as 2.5.
  if (!std::isfinite(d) || std::floor(d) != d || d < low || d > high) return false;
  out = static_cast<int>(d);
  return true;
}

}  // namespace

// One picture on its way to a slot. The units it carries are already in the slot; the flight only
// decides when the slot shows them.
struct Inventory::Flight {
  int item = 0;
  int target = 0;  // the slot it was sent to (the unit may have moved since)
  // Handed on to the game clip at landing, when the slot itself can no longer tell.
  bool newSlot = false;
  std::shared_ptr<Clip> picture;
  Tweens::Id tweenX = 0;
  Tweens::Id tweenY = 0;
  // Stays 0 when tweens carry the picture; `dropFlights` cancels it otherwise.
  Scheduler::Id timer = 0;
};

Inventory::Inventory(GameClip& game) : game_(game) {}

// Defined here because destroying the flights needs the complete `Flight` type, which the header
// only declares.
Inventory::~Inventory() = default;

InventorySlot* Inventory::slot(int n) const {
  if (n < 1 || n > kSlots) return nullptr;
  return slots_[static_cast<std::size_t>(n)].get();
}

InventorySlot* Inventory::slotNamed(const std::string& name) const {
  for (int n = 1; n <= kSlots; ++n) {
    if (slots_[n] && slots_[n]->name() == name) return slots_[n].get();
  }
  return nullptr;
}

// A single unit gets a number only if its item is a counted one: 3 units give "3", 1 ordinary unit
// gives "", and 0 gives "" in either case.
std::string Inventory::counterText(int item, int count) const {
  if (count > 1 || (count >= 1 && game_.tables().counted(item))) return std::to_string(count);
  return "";
}

void Inventory::refresh(InventorySlot& s) const {
  // Units in flight are owned but not yet shown: a count of 3 with 1 flying displays 2, and a new
  // slot with its first unit flying still looks empty.
  int shown = s.count - s.flying;
  TextField* t = s.txt();
  if (s.objectId == 0 || shown <= 0) {
    s.gotoAndStop(s.emptyFrame());
    if (t) t->text.clear();
    return;
  }
  // The item number doubles as the frame number, capped so that it cannot run past the empty
  // frame.
  int frame = std::min(s.objectId, s.emptyFrame());
  s.gotoAndStop(s.lookHidden ? s.emptyFrame() : frame);
  if (t) {
    t->text = counterText(s.objectId, shown);
    t->visible = !s.lookHidden;
  }
}

// Resets memory and look but not the stored record, so a caller must write that itself or go on to
// `rearrange`. The position is left alone, because places belong to paging.
void Inventory::clearSlot(InventorySlot& s) {
  s.objectId = 0;
  s.free = 0;
  s.count = 0;
  s.flying = 0;
  s.lookHidden = false;
  if (TextField* t = s.txt()) {
    t->text.clear();
    t->visible = true;
  }
  s.gotoAndStop(s.emptyFrame());
}

// An item record is [true, slot number, item, count], for example [true, 2, 7, 3] for three units
// of item 7 in slot 2. The count includes units in flight, which is why an interrupted flight
// costs nothing.
Value Inventory::recordOf(const InventorySlot& s) const {
  if (!s.inUse()) return Value(Value::Array{});
  return Value(Value::Array{Value(true), Value(s.number()), Value(s.objectId), Value(s.count)});
}

void Inventory::writeRecord(const InventorySlot& s) { game_.sharedobj().set(recordKey(s.number()), recordOf(s)); }

// Copies from the slots to the store, the opposite direction to `restoreFromRecords`.
void Inventory::restore() {
  for (int n = 1; n <= kSlots; ++n) {
    if (slots_[n]) writeRecord(*slots_[n]);
  }
}

// The exact comparison of doubles works because parking assigns these same constants.
bool Inventory::parked(const InventorySlot& s) const { return s.x == kParkedX && s.y == kParkedY; }

int Inventory::firstShown() const {
  for (int n = 1; n <= kSlots; ++n) {
    if (!parked(*slots_[n])) return n;
  }
  return 0;
}

// --- building ---

void Inventory::arrangeinventary() {
  auto& barObject = game_.child("inventory_mc");
  bar_ = std::dynamic_pointer_cast<Clip>(game_.shared(&barObject));
  if (!bar_) throw MissingChild(game_.name() + ".inventory_mc is not a clip");
  for (int n = 1; n <= kSlots; ++n) {
    DisplayObject& object = bar_->child(slotName(n));
    auto slotPtr = std::dynamic_pointer_cast<InventorySlot>(bar_->shared(&object));
    if (!slotPtr) throw MissingChild(bar_->name() + "." + slotName(n) + " is not an InventorySlot");
    slots_[n] = slotPtr;
  }
  // Comes after the slot lookup, since it also resets the flying units of the slots in the table.
  dropFlights();
  invcnt = 0;
  // The placeholder at index 0 lets position N share its index with slot N.
  xpos.assign(1, 0.0);
  ypos.assign(1, 0.0);

  bool newGame = !game_.sharedobj().saved();
  if (newGame) {
    for (int n = 1; n <= kSlots; ++n) {
      game_.sharedobj().set(recordKey(n), Value(Value::Array{}));
      clearSlot(*slots_[n]);
    }
  } else {
    restoreFromRecords();
  }

  for (int n = 1; n <= kSlots; ++n) {
    InventorySlot* s = slots_[n].get();
    s->mouseChildren = false;
    s->buttonMode = true;
    // Places are taken from the layout before any paging; later moves reuse these values, so a
    // parked slot must not be recorded here.
    xpos.push_back(s->x);
    ypos.push_back(s->y);
    s->addListener(PointerKind::Over, "zoomin", [this, s](PointerEvent&) { zoomin(*s); });
    s->addListener(PointerKind::Press, "downFun", [this, s](PointerEvent& e) {
      if (ItemDragger* d = game_.dragger()) d->downFun(*s, e);
    });
  }
  // Set before the starting stack is granted, because `asign` refuses to work on an unbuilt bar.
  built_ = true;

  if (newGame) {
    game_.grantStartingStack();
  } else {
    for (int n = 1; n <= kSlots; ++n) {
      if (slots_[n]->inUse()) game_.restoredSlot(*slots_[n]);
    }
  }
}

// A continued game: each record is checked; a damaged one (an item this level does not have, a
// count below 1) gives an empty slot. The slots in use are packed from slot 1 on, and the records
// are written again when anything had to be repaired.
void Inventory::restoreFromRecords() {
  struct Held {
    int item;
    int count;
    int from;
  };
  std::vector<Held> held;
  bool repaired = false;
  for (int n = 1; n <= kSlots; ++n) {
    std::optional<Value> record = game_.sharedobj().get(recordKey(n));
    if (!record || !record->isArray() || record->asArray().size() < 4) {
      // An empty array is the normal record of an empty slot, so it does not count as damage.
      if (record && record->isArray() && !record->asArray().empty()) repaired = true;
      continue;
    }
    const Value::Array& r = record->asArray();
    int item = 0;
    int count = 0;
    // Writing the test as a negated `>=` also rejects NaN, for which each ordered comparison is
    // false.
    if (!wholeIn(r[2], 1, game_.tables().itemKinds(), item) || !r[3].isNumber() || !(r[3].asNumber() >= 1)) {
      log::warn(game_.sharedobj().name() + ": " + recordKey(n) + " " + record->debugString() +
                " holds no item of this level; the slot is empty");
      repaired = true;
      continue;
    }
    if (!wholeIn(r[3], 1, kMaxCount, count)) {
      // Reduces a usable but odd count: 2.7 becomes 2, while 200000 or infinity becomes 99999. The
      // earlier check for at least 1 keeps the floor from giving 0.
      count = std::isfinite(r[3].asNumber()) && r[3].asNumber() < kMaxCount
                  ? static_cast<int>(std::floor(r[3].asNumber()))
                  : kMaxCount;
      repaired = true;
    }
    held.push_back({item, count, n});
  }
  for (int n = 1; n <= kSlots; ++n) {
    InventorySlot& s = *slots_[n];
    clearSlot(s);
    if (n <= static_cast<int>(held.size())) {
      const Held& h = held[static_cast<std::size_t>(n - 1)];
      // With records in slots 1 and 3, the second entry lands in slot 2 though it came from 3, so
      // the store no longer matches and has to be rewritten.
      if (h.from != n) repaired = true;
      s.objectId = h.item;
      s.free = 1;
      s.count = h.count;
      refresh(s);
    }
  }
  if (repaired) {
    log::warn(game_.sharedobj().name() + ": inventory records repaired");
    restore();
  }
}

// --- slot search ---

int Inventory::getspace(int item) const {
  for (int n = 1; n <= kSlots; ++n) {
    const InventorySlot* s = slots_[n].get();
    // `free` reads backwards: 0 means the slot is empty, and nonzero means it is in use.
    if (s && s->free != 0 && s->objectId == item) return n;
  }
  return 0;
}

int Inventory::getfreespace() {
  for (int n = 1; n <= kSlots; ++n) {
    InventorySlot* s = slots_[n].get();
    if (s && s->free == 0) {
      // The search claims the slot as it finds it. The caller must fill it in straight away, or it
      // stays in use without an item.
      s->free = 1;
      return n;
    }
  }
  return 0;
}

// --- pick-up ---

bool Inventory::clickFunction(int item, const std::string& flag) {
  if (!built_) {
    log::warn("pick-up of item " + std::to_string(item) + " before the inventory is built");
    return false;
  }
  if (!game_.tables().validItem(item)) {
    log::warn("pick-up of item " + std::to_string(item) + ", which this level does not have");
    return false;
  }
  int held = getspace(item);
  // The claiming search runs only when the item is not held yet; otherwise stacking would use up a
  // second slot.
  int target = held != 0 ? held : getfreespace();
  if (target == 0) {
    log::warn("no free inventory slot for item " + std::to_string(item));
    return false;
  }
  gets = held;
  freespace = target;

  // The whole pick-up, saved at once.
  Data::enablefalse();
  blockForFlight();
  game_.writeFlag(flag);
  InventorySlot& s = *slots_[target];
  if (held == 0) {
    s.objectId = item;
    s.free = 1;
    s.count = 1;
  } else {
    s.count += 1;
  }
  // Raised before the refresh, so the slot keeps its old look until the picture arrives, while the
  // record already has the new count.
  s.flying += 1;
  writeRecord(s);
  refresh(s);
  game_.sharedobj().markSaved();

  // The picture's flight.
  auto flight = std::make_unique<Flight>();
  flight->item = item;
  flight->target = target;
  flight->newSlot = held == 0;
  // The raw pointer survives growth of the vector, because the vector moves the owning pointers
  // and not the flights themselves.
  Flight* f = flight.get();
  flights_.push_back(std::move(flight));

  std::weak_ptr<DisplayObject> alive = game_.weak_from_this();
  auto landing = [this, alive, f] {
    // The callback may outlive the level, so it checks that the game clip still exists before
    // touching this object.
    if (alive.expired()) return;
    land(f);
  };
  f->picture = game_.makeItemPicture(item);
  Tweens* tweens = runtime().tweens;
  if (f->picture && tweens) {
    Point from = game_.pointerHere();
    // The slot sits inside the bar but the picture becomes a child of the game clip, so the target
    // is converted through global coordinates.
    Point to = game_.globalToLocal(s.localToGlobal({0, 0}));
    f->picture->x = from.x;
    f->picture->y = from.y;
    // The picture is added above the cover; with its mouse input off, it does not take presses
    // meant for the cover.
    f->picture->mouseEnabled = false;
    f->picture->mouseChildren = false;
    game_.addChild(f->picture);
    f->tweenX = tweens->to(f->picture, TweenProperty::X, to.x, kFlightMs);
    // Only one of the two equally long tweens carries the callback, so a flight lands once.
    f->tweenY = tweens->to(f->picture, TweenProperty::Y, to.y, kFlightMs, kDefaultEase, landing);
  } else if (Scheduler* clock = runtime().scheduler) {
    // Without a picture or tweens the unit still appears after the same delay; without a clock
    // either, it lands before the call returns.
    f->timer = clock->delay(kFlightMs, landing);
  } else {
    land(f);
  }
  return true;
}

void Inventory::land(Flight* flight) {
  auto it = std::find_if(flights_.begin(), flights_.end(), [flight](const auto& p) { return p.get() == flight; });
  // A flight already dropped is not found. The pointer is compared but not dereferenced until it
  // is known to be in the list.
  if (it == flights_.end()) return;
  // Copied out because the erase below destroys the flight.
  int item = flight->item;
  bool newSlot = flight->newSlot;
  removePicture(*flight);
  flights_.erase(it);
  // Several flights can overlap, and input reopens with the last one.
  if (flights_.empty()) openAfterFlights();

  // The unit may have moved with a close-up during the flight: it shows where it is now.
  InventorySlot* s = slot(getspace(item));
  if (s && s->flying > 0) {
    s->flying -= 1;
    refresh(*s);
  }
  // The slot is null here if the item was removed during the flight, so the receiver has to expect
  // that.
  game_.pickupLanded(item, s, newSlot);
}

void Inventory::removePicture(Flight& flight) {
  if (!flight.picture) return;
  if (Tweens* tweens = runtime().tweens) tweens->killOf(flight.picture.get());
  if (Container* p = flight.picture->parent()) p->removeChild(flight.picture.get());
}

void Inventory::dropFlights() {
  for (auto& f : flights_) {
    removePicture(*f);
    if (f->timer != 0 && runtime().scheduler) runtime().scheduler->cancel(f->timer);
  }
  // Remembered before the list is cleared, so that input is reopened only if a flight had closed
  // it.
  bool had = !flights_.empty();
  flights_.clear();
  for (int n = 1; n <= kSlots; ++n) {
    InventorySlot* s = slots_[n].get();
    if (s && s->flying > 0) {
      s->flying = 0;
      refresh(*s);
    }
  }
  if (had) openAfterFlights();
}

// Input stays closed under a flight whatever other clips do with Data's switch: a transparent
// cover over the game clip's area takes every press until the last picture has landed.
void Inventory::blockForFlight() {
  if (!blocker_) {
    auto cover = std::make_shared<DisplayObject>();
    auto look = std::make_shared<Look>();
    look->kind = Look::Kind::Box;
    look->w = Stage::kWidth;
    look->h = Stage::kHeight;
    cover->setLook(look);
    cover->setName("flightcover");
    blocker_ = cover;
  }
  // Finds where the global origin falls in the game clip's own coordinates, so the cover starts
  // there even if the clip is shifted.
  Point origin = game_.globalToLocal({0, 0});
  blocker_->x = origin.x;
  blocker_->y = origin.y;
  if (blocker_->parent() != &game_) {
    game_.addChild(blocker_);
  } else {
    // Children added since the last flight may lie above the cover, so a reused one is brought to
    // the top again.
    game_.raiseToTop(blocker_.get());
  }
}

void Inventory::openAfterFlights() {
  if (blocker_ && blocker_->parent()) blocker_->parent()->removeChild(blocker_.get());
  Data::enabletrue();
}

void Inventory::asign(int item, int object, int count) {
  if (!built_ || !game_.tables().validItem(item)) {
    log::warn("starting stack of item " + std::to_string(item) + " refused");
    return;
  }
  int target = getfreespace();
  if (target == 0) return;
  freespace = target;
  game_.writeFlag("obj_taken" + std::to_string(object));
  InventorySlot& s = *slots_[target];
  s.objectId = item;
  s.free = 1;
  // A count of 0 or less still gives one unit, as a slot in use must hold something.
  s.count = std::clamp(count, 1, kMaxCount);
  s.flying = 0;
  writeRecord(s);
  refresh(s);
  game_.sharedobj().markSaved();
}

// --- paging ---

void Inventory::down_Fun() {
  game_.playsound("but1");
  if (!built_) return;
  // The first slot of the next page: 6 from page 0, 11 from page 1. As the slots are packed, an
  // empty one there means no further page.
  int first = invcnt * kPerPage + kPerPage + 1;
  if (first > kSlots || slots_[first]->objectId == 0) return;
  invcnt += 1;
  int shown = firstShown();
  if (shown == 0) return;
  // From page 0, slots 1 to 5 are parked and slot 6 takes position 1, slot 7 position 2, up to
  // slot 30 at position 25.
  int last = shown + kPerPage - 1;
  if (last > kSlots - kPerPage) return;
  for (int m = 1; m <= last; ++m) {
    slots_[m]->x = kParkedX;
    slots_[m]->y = kParkedY;
  }
  for (int m = last + 1; m <= kSlots; ++m) {
    slots_[m]->x = xpos[m - last];
    slots_[m]->y = ypos[m - last];
  }
}

void Inventory::up_Fun() {
  game_.playsound("but1");
  if (!built_ || invcnt <= 0) return;
  invcnt -= 1;
  int shown = firstShown();
  // Going back from slot 11, the start is 6: slot 6 takes position 1 and slots 1 to 5 remain
  // parked.
  int start = shown - kPerPage;
  if (shown == 0 || start < 1) return;
  for (int m = kSlots; m >= start; --m) {
    slots_[m]->x = xpos[m - start + 1];
    slots_[m]->y = ypos[m - start + 1];
  }
}

// --- hover ---

void Inventory::zoomin(InventorySlot& s) {
  InventorySlot* p = &s;
  // The out handler exists just for the hover; `zoomout` takes it off again by this name.
  s.addListener(PointerKind::Out, "zoomout", [this, p](PointerEvent&) { zoomout(*p); });
  game_.slotOver(s);
}

void Inventory::zoomout(InventorySlot& s) {
  s.removeListener(PointerKind::Out, "zoomout");
  game_.slotOut(s);
}

// --- using up ---

bool Inventory::rearrange1(InventorySlot& s) {
  // Comparing addresses refuses a slot object that is not the one this bar holds under that
  // number.
  if (!built_ || &s != slot(s.number()) || !s.inUse()) return false;
  bool last = s.count <= 1;
  if (!last) {
    s.count -= 1;
    // Needed even though `rearrange` follows: with all 30 slots in use that finds no gap and
    // writes nothing.
    writeRecord(s);
    refresh(s);
  } else {
    clearSlot(s);
  }
  rearrange();
  return last;
}

bool Inventory::visiblefalse(int item) {
  // Item 0 is what empty slots hold, so without this test it would match one of them.
  if (!built_ || item == 0) return false;
  for (int n = 1; n <= kSlots; ++n) {
    if (slots_[n]->objectId == item) {
      clearSlot(*slots_[n]);
      rearrange();
      return true;
    }
  }
  return false;
}

void Inventory::visibletrue(int item) {
  if (!built_ || item == 0) return;
  for (int n = 1; n <= kSlots; ++n) {
    if (slots_[n]->objectId == item) {
      slots_[n]->showItemAgain();
      refresh(*slots_[n]);
      return;
    }
  }
}

// The drag and the inspection view follow their items, so nothing outside needs to hear of the
// moves.
void Inventory::rearrange() {
  if (!built_) return;
  for (int n = 1; n <= kSlots; ++n) {
    InventorySlot& s = *slots_[n];
    if (s.free != 0) continue;
    // Two empty slots in a row, or an empty last slot, end the work. This assumes a single gap, so
    // each removal must be closed up before the next. The test for the last slot comes first to
    // keep the index inside the table.
    if (n == kSlots || slots_[n + 1]->free == 0) {
      clearSlot(s);
      restore();
      break;
    }
    InventorySlot& next = *slots_[n + 1];
    s.objectId = next.objectId;
    s.count = next.count;
    // Flying units move with their item, so `land`, which looks the slot up by item, lowers the
    // right count.
    s.flying = next.flying;
    s.lookHidden = next.lookHidden;
    s.free = 1;
    refresh(s);
    // The gap moves one slot on and the next pass fills it: with slots 1 to 4 in use and 2
    // emptied, 3 goes to 2 and 4 to 3, then slot 4 ends the loop.
    clearSlot(next);
  }
  showFilledPage();
}

// A page emptied by a close-up would show nothing, as if the items were lost: the window goes
// back to the last page that holds items (the first page when none does).
void Inventory::showFilledPage() {
  const int shown = firstShown();
  // Packing makes the first shown slot speak for its page: if it is in use, the page is not empty.
  if (invcnt <= 0 || shown == 0 || slots_[shown]->free != 0) return;
  int inUse = 0;
  while (inUse < kSlots && slots_[inUse + 1]->free != 0) ++inUse;
  // If the only item on page 2 is used up, 10 slots remain in use, giving (10 - 1) / 5 = page 1,
  // which starts at slot 6.
  const int page = inUse > 0 ? (inUse - 1) / kPerPage : 0;
  const int start = page * kPerPage + 1;
  invcnt = page;
  for (int m = 1; m < start; ++m) {
    slots_[m]->x = kParkedX;
    slots_[m]->y = kParkedY;
  }
  for (int m = start; m <= kSlots; ++m) {
    slots_[m]->x = xpos[m - start + 1];
    slots_[m]->y = ypos[m - start + 1];
  }
}

// --- end of the level ---

void Inventory::removeHandlers() {
  for (int n = 1; n <= kSlots; ++n) {
    InventorySlot* s = slots_[n].get();
    // The slots are null if the level ends before the bar is built.
    if (!s) continue;
    s->removeListener(PointerKind::Over, "zoomin");
    s->removeListener(PointerKind::Out, "zoomout");
    s->removeListener(PointerKind::Press, "downFun");
  }
}

}  // namespace keyhole

/*
 * Holds what the nodes of the display tree have in common: tolerant reading of params, conversion
 * between local and stage space with the bounds built on it, and pointer listeners. Handlers may
 * add or remove listeners while dispatchHere() goes through the list, so removal first only
 * retires an entry, and compactListeners() erases retired entries once no dispatch is running on
 * the object. Destroying an object and dropping a domain retire listeners in the same way. A
 * shared geometry counter tells containers when their kept bounds are out of date.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Dispatch.h"
#include "platform/core/Runtime.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace keyhole {

namespace geometry {
namespace {
std::uint64_t counter = 0;  // frame thread only, like the whole display tree
}  // namespace
std::uint64_t version() { return counter; }
void changed() { ++counter; }
}  // namespace geometry

DisplayObject::DisplayObject() : domain_(domain::current()) {}

void DisplayObject::setLook(std::shared_ptr<const Look> look) {
  // Compares pointers, so another Look with equal contents still counts as a change.
  if (look != look_) geometry::changed();
  look_ = std::move(look);
}
DisplayObject::~DisplayObject() = default;

std::string DisplayObject::nameForMessages() const { return name_.empty() ? std::string("(unnamed)") : name_; }

Stage* DisplayObject::stage() const {
  // Climbs to the root on each call, so moving a subtree leaves no stored stage pointer to update.
  const DisplayObject* at = this;
  while (at->parent_) at = at->parent_;
  return const_cast<DisplayObject*>(at)->asStage();
}

int DisplayObject::paramInt(const std::string& key, int fallback) const {
  auto it = params_.find(key);
  if (it == params_.end()) return fallback;
  // Rounds to the nearest integer with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  if (it->is_number()) return static_cast<int>(std::lround(it->get<double>()));
  if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
  if (it->is_string()) {
    try {
      // Reads the leading integer only: "12px" gives 12 and "2.7" gives 2, although the number 2.7
      // gives 3. Text without a leading number, or one too large for an int, throws and ends in
      // the fallback.
      return std::stoi(it->get<std::string>());
    } catch (...) {
      return fallback;
    }
  }
  return fallback;
}

std::string DisplayObject::paramString(const std::string& key, const std::string& fallback) const {
  auto it = params_.find(key);
  if (it == params_.end()) return fallback;
  if (it->is_string()) return it->get<std::string>();
  // Asked before the general number case, which writes a fraction as JSON does: 3 becomes "3" and
  // 2.5 becomes "2.5".
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  if (it->is_number()) return it->dump();
  if (it->is_boolean()) return it->get<bool>() ? "true" : "false";
  return fallback;
}

// A single number counts as a list of one. Entries that are not numbers are left out and later
// ones move up: [1, "x", 2.6] gives {1, 3}.
std::vector<int> DisplayObject::paramInts(const std::string& key) const {
  std::vector<int> out;
  auto it = params_.find(key);
  if (it == params_.end()) return out;
  if (it->is_number()) {
    out.push_back(static_cast<int>(std::lround(it->get<double>())));
  } else if (it->is_array()) {
    for (const auto& v : *it)
      if (v.is_number()) out.push_back(static_cast<int>(std::lround(v.get<double>())));
  }
  return out;
}

Matrix DisplayObject::localMatrix() const { return Matrix::of(x, y, scaleX, scaleY, rotation); }

Matrix DisplayObject::globalMatrix() const {
  Matrix m = localMatrix();
  // Applies the object's own matrix first and then each parent's, going outwards to the root.
  for (const DisplayObject* at = parent_; at; at = at->parent_) m = m.then(at->localMatrix());
  return m;
}

Point DisplayObject::localToGlobal(Point p) const { return globalMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return globalMatrix().inverted().apply(p); }

Rect DisplayObject::localBounds() const {
  if (!look_ || look_->kind == Look::Kind::None) return {};
  return {look_->x, look_->y, look_->w, look_->h};
}

Rect DisplayObject::bounds() const {
  Rect local = localBounds();
  // An object with nothing to show still has a place, so the result is a rectangle of no size at
  // its point on the stage.
  if (local.empty()) {
    Point p = localToGlobal({local.x, local.y});
    return {p.x, p.y, 0, 0};
  }
  return globalMatrix().apply(local);
}

// Tests the rectangle from bounds(), not the shape drawn inside it.
bool DisplayObject::hitTestPoint(double stageX, double stageY) const { return bounds().contains(stageX, stageY); }

bool DisplayObject::hitTestObject(const DisplayObject& other) const { return bounds().intersects(other.bounds()); }

void DisplayObject::startDrag(bool lockCenter, std::optional<Rect> limits) {
  if (Stage* s = stage()) s->beginDrag(this, lockCenter, limits);
}

void DisplayObject::stopDrag() {
  Stage* s = stage();
  if (!s) s = runtime().stage;  // removed while dragged: the stage still has to let go
  if (s) s->endDrag(this);
}

void DisplayObject::addListener(PointerKind kind, const std::string& key, PointerHandler handler) {
  addListener(kind, key, std::move(handler), ListenerOwner());
}

void DisplayObject::addListener(PointerKind kind, const std::string& key, PointerHandler handler, ListenerOwner owner) {
  if (!handler || destroyed_ || owner.gone()) return;
  DomainId domain = domain::current();
  if (!domain::alive(domain)) return;
  // The first listener with this kind and key stays and the new handler is dropped, so replacing
  // one means removing it first. An entry whose owner is gone does not block the new one.
  for (const Listener& l : listeners_)
    if (!l.removed && l.kind == kind && l.key == key && !l.owner.gone()) return;
  listeners_.push_back(Listener{kind, key, std::move(handler), domain, false, std::move(owner), listeners::newest()});
}

// Lets go of the handler and whatever it captured at once, but leaves the entry in place so that
// positions stay valid for a running dispatch.
void DisplayObject::retire(Listener& listener) {
  listener.removed = true;
  listener.handler = nullptr;
  listener.owner = ListenerOwner();
}

void DisplayObject::removeListener(PointerKind kind, const std::string& key) {
  for (Listener& l : listeners_)
    if (!l.removed && l.kind == kind && l.key == key) retire(l);
  compactListeners();
}

bool DisplayObject::hasListener(PointerKind kind, const std::string& key) const {
  for (const Listener& l : listeners_)
    if (!l.removed && l.kind == kind && l.key == key && !l.owner.gone()) return true;
  return false;
}

void DisplayObject::removeAllListeners() {
  for (Listener& l : listeners_) retire(l);
  compactListeners();
}

void DisplayObject::compactListeners() {
  // A count, not a flag, because a handler may dispatch to this same object again; only the
  // outermost dispatch may erase entries.
  if (dispatching_ > 0) return;
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.removed; }),
                   listeners_.end());
}

bool DisplayObject::dispatchHere(PointerEvent& event) {
  if (listeners_.empty()) return false;
  bool ran = false;
  // Keep this object alive while its own handlers may remove it from the tree.
  std::shared_ptr<DisplayObject> self = weak_from_this().lock();
  // The first object with listeners gives the event its serial, and later objects on the path
  // reuse it.
  if (event.serial == 0) event.serial = listeners::beginDispatch();
  ++dispatching_;
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
    // Valid only until the handler runs, since addListener() may move the entries. The handler,
    // domain and message text are therefore copied out before the call.
    Listener& l = listeners_[i];
    // Handlers added during this event (here or anywhere on its path) run from the next one on.
    if (l.removed || l.kind != event.kind || !listeners::runsIn(l.addedAt, event.serial)) continue;
    // Holds a bound owner alive until its handler has returned; if it is already gone, the entry
    // is retired without running.
    std::shared_ptr<const DisplayObject> owner = l.owner.hold();
    if (l.owner.bound() && !owner) {
      retire(l);
      continue;
    }
    // A copy: the handler may remove itself (or add others, moving the list) while it runs.
    PointerHandler handler = l.handler;
    DomainId domain = l.domain;
    std::string where = std::string(toString(event.kind)) + " handler " + l.key + " of " + nameForMessages();
    event.currentTarget = this;
    ran = true;
    guarded(domain, where.c_str(), [&] { handler(event); });
  }
  --dispatching_;
  compactListeners();
  return ran;
}

void DisplayObject::markDestroyed() {
  // Set before the listeners go, because addListener() refuses a destroyed object from here on.
  // The object stays linked to its parent; Clip::destroyLeaving() unlinks it beforehand.
  destroyed_ = true;
  removeAllListeners();
  if (Container* c = asContainer()) {
    // Works on a copy that owns the children, so the loop does not depend on the live list.
    std::vector<DisplayPtr> kids = c->children();
    for (auto& k : kids) k->markDestroyed();
  }
}

void DisplayObject::dropDomain(DomainId id) {
  bool any = false;
  for (Listener& l : listeners_) {
    // A listener bound to one of the domain's objects goes with it (and lets go of the object).
    if (!l.removed && (l.domain == id || l.owner.staleFor(id))) {
      retire(l);
      any = true;
    }
  }
  // During a dispatch this erases nothing, and the retired entries wait for the dispatch to end.
  if (any) compactListeners();
}

}  // namespace keyhole

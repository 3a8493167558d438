#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Dispatch.h"
#include "platform/display/Clip.h"
#include "platform/display/ShapeJournal.h"

namespace keyhole {

struct Stage::KeyedFn {
  std::string key;
  // Shared, so that a walk holds a listener for its call without copying what it captured (the
  // list may grow under the call).
  std::shared_ptr<const std::function<void()>> fn;
  std::shared_ptr<const std::function<void(KeyEvent&)>> keyFn;
  DomainId domain = kAppDomain;
  bool removed = false;
  ListenerOwner owner;        // bound: dropped once it is gone or destroyed
  std::uint64_t addedAt = 0;  // the newest dispatch serial when it was added
};

struct Stage::State {
  std::vector<KeyedFn> leave;
  std::vector<KeyedFn> keys;
  std::vector<KeyedFn> enterFrame;
  int walking = 0;  // >0 while a list is walked: removal only marks

  std::weak_ptr<DisplayObject> drag;
  DisplayObject* dragRaw = nullptr;
  std::optional<Rect> dragBounds;
  Point dragOffset;

  // A press on nothing is a press on the stage itself (pressStage).
  std::weak_ptr<DisplayObject> pressTarget;
  bool pressStage = false;
  // Where the press hit, and whether it ran nothing (no handler, no drag) that could move things.
  Point pressAt;
  bool pressQuiet = false;
  std::weak_ptr<DisplayObject> overTarget;

  bool advancing = false;  // advanceClips() is under way

  void clearDrag() {
    drag.reset();
    dragRaw = nullptr;
  }
  void clearPress() {
    pressTarget.reset();
    pressStage = false;
    pressQuiet = false;
  }
};

namespace {

std::shared_ptr<DisplayObject> keep(DisplayObject* object) {
  return object ? object->weak_from_this().lock() : nullptr;
}

// Parent coordinates into the object's own; false when it is squashed to nothing. Unrotated
// objects (nearly all) skip the general inverse: a hit test visits every object on screen.
bool toLocal(const DisplayObject& object, Point parent, Point& local) {
  if (object.rotation == 0) {
    if (object.scaleX == 1 && object.scaleY == 1) {
      local = {parent.x - object.x, parent.y - object.y};
      return true;
    }
    if (object.scaleX == 0 || object.scaleY == 0) return false;
    local = {(parent.x - object.x) / object.scaleX, (parent.y - object.y) / object.scaleY};
    return true;
  }
  Matrix m = object.localMatrix();
  if (!m.invertible()) return false;
  local = m.inverted().apply(parent);
  return true;
}

bool ownHit(const DisplayObject& object, Point p) {
  const auto& look = object.look();
  if (!look || look->kind == Look::Kind::None) return false;
  return Rect{look->x, look->y, look->w, look->h}.contains(p.x, p.y);
}

// Whether the point may be in the bounds, with a hair of slack: the bounds are corners carried
// through each transform, the hit test carries the point the other way, and the two may round
// apart on an edge. Too loose only costs a look inside.
bool mayHold(const Rect& r, Point p) {
  if (r.empty()) return false;
  const double slack = 1e-6 * (1 + std::abs(r.x) + std::abs(r.y) + r.w + r.h);
  return p.x >= r.x - slack && p.y >= r.y - slack && p.x < r.x + r.w + slack && p.y < r.y + r.h + slack;
}

// Anything visible of the subtree under the point (local coordinates of `object`).
bool anyHit(const DisplayObject& object, Point p) {
  if (ownHit(object, p)) return true;
  if (Container* c = const_cast<DisplayObject&>(object).asContainer()) {
    if (!mayHold(c->localBounds(), p)) return false;
    for (const auto& k : c->children()) {
      Point local;
      if (k->visible && toLocal(*k, p, local) && anyHit(*k, local)) return true;
    }
  }
  return false;
}

// The deepest input-enabled object under the point (parent coordinates), topmost first. A
// subtree whose kept bounds cannot hold the point is skipped without a look at its objects.
DisplayObject* hitIn(DisplayObject& object, Point parentPoint) {
  Point p;
  if (!object.visible || !toLocal(object, parentPoint, p)) return nullptr;
  if (Container* c = object.asContainer()) {
    if (!mayHold(c->localBounds(), p)) return nullptr;
    if (!c->mouseChildren) return object.mouseEnabled && anyHit(object, p) ? &object : nullptr;
    const auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (DisplayObject* t = hitIn(**it, p)) return t;
  }
  return object.mouseEnabled && ownHit(object, p) ? &object : nullptr;
}

// A clip the advance visits, with its place in the tree as the advance began.
struct DueClip {
  std::vector<int> path;  // child indices from the stage down
  Clip* clip;             // identity only
  std::weak_ptr<DisplayObject> keep;
};

bool earlier(const DueClip& a, const DueClip& b) { return a.path < b.path; }

// Ends an advance however it ends: no more start reports, no more journal.
struct AdvanceScope {
  bool& flag;
  explicit AdvanceScope(bool& f, std::vector<Clip*>& started) : flag(f) {
    flag = true;
    shapejournal::open();
    Clip::listenForStarts(&started);
  }
  ~AdvanceScope() {
    Clip::listenForStarts(nullptr);
    shapejournal::close();
    flag = false;
  }
  AdvanceScope(const AdvanceScope&) = delete;
  AdvanceScope& operator=(const AdvanceScope&) = delete;
};

void walkDrop(DisplayObject& object, DomainId id) {
  object.dropDomain(id);
  if (Container* c = object.asContainer()) {
    std::vector<DisplayPtr> kids = c->children();
    for (auto& k : kids) walkDrop(*k, id);
  }
}

void addTo(std::vector<Stage::KeyedFn>& list, Stage::KeyedFn entry) {
  if (entry.owner.gone()) return;
  for (const auto& e : list)
    if (!e.removed && e.key == entry.key && !e.owner.gone()) return;  // same key twice changes nothing
  entry.domain = domain::current();
  if (!domain::alive(entry.domain)) return;
  entry.addedAt = listeners::newest();
  list.push_back(std::move(entry));
}

void markRemoved(Stage::KeyedFn& e) {
  e.removed = true;
  e.fn = nullptr;
  e.keyFn = nullptr;
  e.owner = ListenerOwner();
}

// Runs the entries of `list` that were there before dispatch `serial` began, each while its owner
// (if any) lives and held for the call; an entry whose owner has gone is removed instead.
template <class Call>
void walk(std::vector<Stage::KeyedFn>& list, std::uint64_t serial, const char* kind, Call call) {
  for (std::size_t i = 0, n = list.size(); i < n && i < list.size(); ++i) {
    Stage::KeyedFn& e = list[i];
    if (e.removed || !listeners::runsIn(e.addedAt, serial)) continue;
    std::shared_ptr<const DisplayObject> owner = e.owner.hold();
    if (e.owner.bound() && !owner) {
      markRemoved(e);
      continue;
    }
    call(e, kind);
  }
}

void removeFrom(std::vector<Stage::KeyedFn>& list, const std::string& key) {
  for (auto& e : list)
    if (!e.removed && e.key == key) markRemoved(e);
}

}  // namespace

Stage::Stage() : state_(std::make_unique<State>()) {
  setName("stage");
  cancellerToken_ = domain::addCanceller([this](DomainId id) { dropDomain(id); });
}

Stage::~Stage() { domain::removeCanceller(cancellerToken_); }

void Stage::compactLists() {
  if (state_->walking > 0) return;
  for (auto* list : {&state_->leave, &state_->keys, &state_->enterFrame})
    list->erase(std::remove_if(list->begin(), list->end(), [](const KeyedFn& e) { return e.removed; }), list->end());
}

DisplayObject* Stage::hitTarget(double x, double y) const {
  Point p;
  if (!toLocal(*this, Point{x, y}, p)) return nullptr;
  const auto& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (DisplayObject* t = hitIn(**it, p)) return t;
  return nullptr;
}

bool Stage::dispatchPointer(PointerKind kind, DisplayObject* target) {
  PointerEvent event;
  event.kind = kind;
  event.serial = listeners::beginDispatch();  // one serial for the whole path
  event.target = target ? target : this;
  event.stageX = pointer_.x;
  event.stageY = pointer_.y;
  // The path is fixed and kept alive before any handler runs: handlers may remove anything.
  std::vector<DisplayObject*> path;
  std::vector<std::shared_ptr<DisplayObject>> alive;
  for (DisplayObject* at = event.target; at; at = at->parent()) {
    path.push_back(at);
    alive.push_back(keep(at));
  }
  bool ran = false;
  for (DisplayObject* at : path) {
    event.currentTarget = at;
    ran |= at->dispatchHere(event);
    if (event.propagationStopped) break;
  }
  return ran;
}

bool Stage::updateOver(DisplayObject* target) {
  std::shared_ptr<DisplayObject> old = state_->overTarget.lock();
  if (old.get() == target) return false;
  std::shared_ptr<DisplayObject> now = keep(target);
  state_->overTarget = now;
  bool ran = false;
  if (old && !old->destroyed()) ran |= dispatchPointer(PointerKind::Out, old.get());
  if (now && !now->destroyed()) ran |= dispatchPointer(PointerKind::Over, now.get());
  return ran;
}

void Stage::pointerDown(double x, double y) {
  pointer_ = {x, y};
  const bool dragging = dragged() != nullptr;
  moveDrag();
  std::shared_ptr<DisplayObject> target = keep(hitTarget(x, y));
  bool ran = updateOver(target.get());
  pressed_ = true;
  state_->pressTarget = target;
  state_->pressStage = !target;
  state_->pressAt = pointer_;
  ran |= dispatchPointer(PointerKind::Press, target.get());
  state_->pressQuiet = !ran && !dragging && dragged() == nullptr;
}

void Stage::pointerMove(double x, double y) {
  pointer_ = {x, y};
  moveDrag();
  std::shared_ptr<DisplayObject> target = keep(hitTarget(x, y));
  updateOver(target.get());
  dispatchPointer(PointerKind::Move, target.get());
}

void Stage::pointerUp(double x, double y, bool rightAfterPress) {
  pointer_ = {x, y};
  moveDrag();
  std::shared_ptr<DisplayObject> target;
  std::shared_ptr<DisplayObject> pressHit = state_->pressTarget.lock();
  const bool reuse = rightAfterPress && pressed_ && state_->pressQuiet && state_->pressAt.x == x &&
                     state_->pressAt.y == y && (state_->pressStage || (pressHit && !pressHit->destroyed()));
  if (reuse) target = pressHit;
  else target = keep(hitTarget(x, y));
  updateOver(target.get());
  dispatchPointer(PointerKind::Release, target.get());
  bool wasPressed = pressed_;
  pressed_ = false;
  std::shared_ptr<DisplayObject> pressedOn = state_->pressTarget.lock();
  bool pressStage = state_->pressStage;
  state_->clearPress();
  if (!wasPressed) return;
  bool same = target ? pressedOn == target && !target->destroyed() : pressStage;
  if (same) dispatchPointer(PointerKind::Click, target.get());
}

void Stage::pointerLeave() {
  pressed_ = false;
  state_->clearPress();
  state_->clearDrag();
  updateOver(nullptr);
  ++state_->walking;
  walk(state_->leave, listeners::beginDispatch(), "leave listener", [](Stage::KeyedFn& e, const char* kind) {
    // Copies: the call may add listeners, and the list may move `e`.
    std::shared_ptr<const std::function<void()>> fn = e.fn;
    const std::string key = e.key;
    guarded(e.domain, kind, key, *fn);
  });
  --state_->walking;
  compactLists();
}

bool Stage::keyDown(Key key) {
  KeyEvent event;
  event.key = key;
  ++state_->walking;
  walk(state_->keys, listeners::beginDispatch(), "key listener", [&event](Stage::KeyedFn& e, const char* kind) {
    std::shared_ptr<const std::function<void(KeyEvent&)>> fn = e.keyFn;
    const std::string key = e.key;
    guarded(e.domain, kind, key, [&] { (*fn)(event); });
  });
  --state_->walking;
  compactLists();
  return event.defaultPrevented;
}

void Stage::addLeaveListener(const std::string& key, std::function<void()> fn, ListenerOwner owner) {
  if (!fn) return;
  KeyedFn e;
  e.key = key;
  e.fn = std::make_shared<const std::function<void()>>(std::move(fn));
  e.owner = std::move(owner);
  addTo(state_->leave, std::move(e));
}

void Stage::removeLeaveListener(const std::string& key) {
  removeFrom(state_->leave, key);
  compactLists();
}

void Stage::addKeyListener(const std::string& key, std::function<void(KeyEvent&)> fn, ListenerOwner owner) {
  if (!fn) return;
  KeyedFn e;
  e.key = key;
  e.keyFn = std::make_shared<const std::function<void(KeyEvent&)>>(std::move(fn));
  e.owner = std::move(owner);
  addTo(state_->keys, std::move(e));
}

void Stage::removeKeyListener(const std::string& key) {
  removeFrom(state_->keys, key);
  compactLists();
}

void Stage::addEnterFrame(const std::string& key, std::function<void()> fn, ListenerOwner owner) {
  if (!fn) return;
  KeyedFn e;
  e.key = key;
  e.fn = std::make_shared<const std::function<void()>>(std::move(fn));
  e.owner = std::move(owner);
  addTo(state_->enterFrame, std::move(e));
}

void Stage::removeEnterFrame(const std::string& key) {
  removeFrom(state_->enterFrame, key);
  compactLists();
}

bool Stage::hasEnterFrame(const std::string& key) const {
  for (const auto& e : state_->enterFrame)
    if (!e.removed && e.key == key && !e.owner.gone()) return true;
  return false;
}

void Stage::advanceClips() {
  if (state_->advancing) return;
  // Parents before children, in the order of the tree as it was when the advance began; clips
  // created during it wait for the next tick. Only playing clips are visited (Clip keeps them in
  // a list); one that a script starts meanwhile is met where the walk of that tree would have met
  // it (the journal keeps that tree's order while scripts change it), so the result is the same
  // as walking every clip of the tree.
  const std::uint64_t born = Clip::births();
  std::vector<Clip*> started;
  AdvanceScope scope(state_->advancing, started);
  std::vector<DueClip> due;
  for (Clip* clip : Clip::playingClips()) {
    if (clip->destroyed()) continue;
    std::optional<std::vector<int>> path = shapejournal::pathAtMark(*clip, *this);
    if (path) due.push_back(DueClip{std::move(*path), clip, clip->weak_from_this()});
  }
  std::sort(due.begin(), due.end(), earlier);
  for (std::size_t i = 0; i < due.size(); ++i) {
    if (std::shared_ptr<DisplayObject> object = due[i].keep.lock();
        object && !object->destroyed() && object->stage() == this) {
      Clip* clip = object->asClip();
      guarded(clip->domain(), "timeline", [clip] { clip->advance(); });
    }
    if (started.empty()) continue;
    std::vector<Clip*> now;
    now.swap(started);
    for (Clip* clip : now) {
      if (clip->birth() >= born || clip->destroyed()) continue;  // made during the advance
      if (std::any_of(due.begin(), due.end(), [clip](const DueClip& d) { return d.clip == clip; })) continue;
      std::optional<std::vector<int>> path = shapejournal::pathAtMark(*clip, *this);
      if (!path || !(due[i].path < *path)) continue;  // not in that tree, or already passed
      DueClip entry{std::move(*path), clip, clip->weak_from_this()};
      auto at = std::upper_bound(due.begin() + static_cast<std::ptrdiff_t>(i) + 1, due.end(), entry, earlier);
      due.insert(at, std::move(entry));
    }
  }
}

void Stage::runEnterFrame() {
  ++state_->walking;
  walk(state_->enterFrame, listeners::beginDispatch(), "enter frame", [](Stage::KeyedFn& e, const char* kind) {
    // Copies: the call may add listeners, and the list may move `e`.
    std::shared_ptr<const std::function<void()>> fn = e.fn;
    const std::string key = e.key;
    guarded(e.domain, kind, key, *fn);
  });
  --state_->walking;
  compactLists();
}

void Stage::beginDrag(DisplayObject* object, bool lockCenter, std::optional<Rect> limits) {
  if (!object || !object->parent()) return;
  state_->drag = object->weak_from_this();
  state_->dragRaw = object;
  state_->dragBounds = limits;
  Point p = object->parent()->globalToLocal(pointer_);
  if (lockCenter) {
    Rect inParent = object->localMatrix().apply(object->localBounds());
    Point c = inParent.empty() ? Point{object->x, object->y} : inParent.centre();
    state_->dragOffset = {object->x - c.x, object->y - c.y};
  } else {
    state_->dragOffset = {object->x - p.x, object->y - p.y};
  }
  moveDrag();
}

void Stage::endDrag(DisplayObject* object) {
  if (object && object != state_->dragRaw) return;
  state_->clearDrag();
}

DisplayObject* Stage::dragged() const {
  auto d = state_->drag.lock();
  return d && !d->destroyed() ? d.get() : nullptr;
}

void Stage::moveDrag() {
  if (!state_->dragRaw) return;
  auto d = state_->drag.lock();
  if (!d || d->destroyed() || !d->parent()) {
    state_->clearDrag();
    return;
  }
  Point p = d->parent()->globalToLocal(pointer_);
  double nx = p.x + state_->dragOffset.x, ny = p.y + state_->dragOffset.y;
  if (const auto& b = state_->dragBounds) {
    nx = std::clamp(nx, b->x, b->x + std::max(0.0, b->w));
    ny = std::clamp(ny, b->y, b->y + std::max(0.0, b->h));
  }
  d->x = nx;
  d->y = ny;
}

bool Stage::handCursor() const {
  auto over = state_->overTarget.lock();
  for (const DisplayObject* at = over.get(); at; at = at->parent())
    if (at->buttonMode) return true;
  return false;
}

void Stage::dropDomain(DomainId id) {
  // Weak references to the domain's objects (and to objects already gone) are let go now, while
  // a package's code is still loaded: the last one to go frees a control block that code made,
  // which calls into it.
  auto stale = [id](const std::weak_ptr<DisplayObject>& w) {
    auto o = w.lock();
    return !o || o->domain() == id;
  };
  for (auto* list : {&state_->leave, &state_->keys, &state_->enterFrame})
    for (auto& e : *list)
      if (!e.removed && (e.domain == id || e.owner.staleFor(id))) markRemoved(e);
  compactLists();
  if (stale(state_->drag)) state_->clearDrag();
  if (stale(state_->pressTarget)) state_->pressTarget.reset();
  if (stale(state_->overTarget)) state_->overTarget.reset();
  DisplayObject::dropDomain(id);
  std::vector<DisplayPtr> kids = children();
  for (auto& k : kids) walkDrop(*k, id);
}

}  // namespace keyhole

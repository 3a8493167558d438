/*
 * Keeps an ordered list of owned children and each child's link to its parent in agreement.
 * Adding, removing and reordering tell the shape journal before the list changes and bump a shared
 * shape counter after it; localBounds() compares that counter to decide whether its kept rectangle
 * still holds. Stage handlers run inside adding and removing and may change the same lists, so
 * indexes are worked out again after they have run.
 */
#include "platform/display/Container.h"

#include <algorithm>

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/display/ShapeJournal.h"

namespace keyhole {
namespace {

// Parent first, then its subtree; each call guarded, since package code overrides them. A child
// that a handler moved elsewhere meanwhile is not told.
void notifySubtree(DisplayObject& object, void (DisplayObject::*hook)(), const char* what) {
  std::string where = what + object.name();
  guarded(object.domain(), where.c_str(), [&] { (object.*hook)(); });
  if (Container* c = object.asContainer()) {
    // A copy that also holds the children: a hook may change the list or drop the last other
    // reference during the loop.
    std::vector<DisplayPtr> kids = c->children();
    for (auto& k : kids)
      if (k->parent() == c) notifySubtree(*k, hook, what);
  }
}

void notifyAdded(DisplayObject& object) { notifySubtree(object, &DisplayObject::onAddedToStage, "added to stage of "); }

void notifyRemoved(DisplayObject& object) {
  notifySubtree(object, &DisplayObject::onRemovedFromStage, "removed from stage of ");
}

}  // namespace

Container::Container() = default;

Container::~Container() {
  if (shapejournal::isOpen()) {
    shapejournal::beforeChildrenChange(*this);
    for (auto& k : children_) shapejournal::beforeParentChange(*k);
  }
  // A child held elsewhere outlives this container and must not keep a pointer to it.
  for (auto& k : children_) k->setParentInternal(nullptr);
}

DisplayObject* Container::childAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

int Container::childIndex(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

namespace {
std::uint64_t shapeCounter = 0;  // frame thread only, like the whole display tree
}  // namespace

std::uint64_t Container::shapeVersion() { return shapeCounter; }

DisplayObject* Container::addChild(DisplayPtr child) { return addChildAt(std::move(child), numChildren()); }

DisplayObject* Container::addChildAt(DisplayPtr child, int index) {
  if (!child) return nullptr;
  if (child->destroyed()) {
    log::warn("refused to add the destroyed object " + child->name() + " to " + name());
    return nullptr;
  }
  // Climbs from this container to the root. Putting an ancestor below itself would close a loop,
  // and walks up the parents, such as stage(), would never end.
  for (const DisplayObject* at = this; at; at = at->parent()) {
    if (at == child.get()) {
      log::warn("refused to add " + child->name() + " inside itself");
      return nullptr;
    }
  }
  if (Container* old = child->parent()) {
    if (old == this) {
      // Within the same parent this is only a change of order, so no stage handlers run.
      setChildIndex(child.get(), index);
      return child.get();
    }
    old->removeChild(child.get());
  }
  // Clamped only here because handlers run by the removal from the old parent may have changed the
  // number of children.
  index = std::clamp(index, 0, numChildren());
  shapejournal::beforeChildrenChange(*this);
  shapejournal::beforeParentChange(*child);
  children_.insert(children_.begin() + index, child);
  ++shapeCounter;
  child->setParentInternal(this);
  // Told only once linked, so a handler can already reach the stage through its parents.
  if (onStage()) notifyAdded(*child);
  return child.get();
}

DisplayPtr Container::removeChild(DisplayObject* child) {
  int index = childIndex(child);
  if (index < 0) return nullptr;
  return removeChildAt(index);
}

DisplayPtr Container::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) return nullptr;
  // This reference keeps the child alive past the erase and is handed to the caller.
  DisplayPtr child = children_[static_cast<std::size_t>(index)];
  // Told while still linked, so the object can still reach the stage to drop its listeners.
  if (onStage()) notifyRemoved(*child);
  // The handler may have moved it already.
  int now = childIndex(child.get());
  if (now >= 0) {
    shapejournal::beforeChildrenChange(*this);
    shapejournal::beforeParentChange(*child);
    children_.erase(children_.begin() + now);
    ++shapeCounter;
    child->setParentInternal(nullptr);
  }
  return child;
}

// Takes the top child each time and goes on until the list is empty, so children that a removal
// handler adds here are removed too.
void Container::removeAllChildren() {
  while (!children_.empty()) removeChildAt(numChildren() - 1);
}

void Container::setChildIndex(DisplayObject* child, int index) {
  int from = childIndex(child);
  if (from < 0) return;
  // Holds the child while it is out of the list, which may own the only reference.
  DisplayPtr keep = children_[static_cast<std::size_t>(from)];
  shapejournal::beforeChildrenChange(*this);
  children_.erase(children_.begin() + from);
  // The index counts places after the child was taken out. raiseToTop() on the first of [a, b, c]
  // passes 3, which is clamped to 2 and gives [b, c, a].
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, keep);
  ++shapeCounter;
}

void Container::raiseToTop(DisplayObject* child) { setChildIndex(child, numChildren()); }

DisplayObject* Container::find(const std::string& name) const {
  for (const auto& k : children_)
    if (k->name() == name) return k.get();
  return nullptr;
}

DisplayObject& Container::child(const std::string& name) const {
  DisplayObject* found = find(name);
  if (!found) throw MissingChild(nameForMessages() + "." + name);
  return *found;
}

DisplayObject* Container::findPath(const std::string& path) const {
  const Container* at = this;
  DisplayObject* found = nullptr;
  std::size_t start = 0;
  while (true) {
    // The child found last is no container, yet the path goes on.
    if (!at) return nullptr;
    std::size_t dot = path.find('.', start);
    // For "a.b" the first step is "a" with the dot at 1, and the next starts at 2 and takes "b". A
    // path ending in a dot looks for a child with an empty name.
    std::string step = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    found = at->find(step);
    if (!found) return nullptr;
    if (dot == std::string::npos) return found;
    at = found->asContainer();
    start = dot + 1;
  }
}

// Searches each child's whole subtree before its next sibling, so a match deep in an earlier child
// wins over a direct child further on.
DisplayObject* Container::findDeep(const std::string& name) const {
  for (const auto& k : children_) {
    if (k->name() == name) return k.get();
    if (Container* c = k->asContainer())
      if (DisplayObject* found = c->findDeep(name)) return found;
  }
  return nullptr;
}

Rect Container::localBounds() const {
  const std::uint64_t geometry = geometry::version(), shape = shapeCounter;
  // Both counters are shared by all trees, so a change anywhere makes the next call work the
  // rectangle out again.
  if (boundsGeometry_ == geometry && boundsShape_ == shape) return bounds_;
  Rect r = DisplayObject::localBounds();
  for (const auto& k : children_) {
    if (!k->visible) continue;
    Rect kb = k->localBounds();  // a container child keeps its own on the way
    if (kb.empty()) continue;
    // The child's rectangle is in its own space, and its matrix brings it into this one before the
    // union.
    r = r.united(k->localMatrix().apply(kb));
  }
  bounds_ = r;
  boundsGeometry_ = geometry;
  boundsShape_ = shape;
  return r;
}

DisplayPtr Container::shared(DisplayObject* child) const {
  int i = childIndex(child);
  return i < 0 ? nullptr : children_[static_cast<std::size_t>(i)];
}

}  // namespace keyhole

#pragma once
// A display object with children in depth order (last drawn on top). Owns its children.
// Lookup by name: child() throws MissingChild when the name is absent, find() returns null.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/MissingChild.h"

namespace keyhole {

class Container : public DisplayObject {
 public:
  Container();
  ~Container() override;

  int numChildren() const { return static_cast<int>(children_.size()); }
  const std::vector<DisplayPtr>& children() const { return children_; }
  DisplayObject* childAt(int index) const;
  int childIndex(const DisplayObject* child) const;  // -1 when not a child

  // Adding an object that has a parent moves it. Adding to a container under the stage calls
  // onAddedToStage on the subtree. Removing is safe during dispatch.
  DisplayObject* addChild(DisplayPtr child);
  DisplayObject* addChildAt(DisplayPtr child, int index);
  DisplayPtr removeChild(DisplayObject* child);  // returns the removed object (null if not a child)
  DisplayPtr removeChildAt(int index);
  void removeAllChildren();
  void setChildIndex(DisplayObject* child, int index);
  void raiseToTop(DisplayObject* child);

  // Changes whenever any container's children are added, removed or reordered (in any tree), so
  // that lists built from a tree's shape (the stage's clips) know when to be made again.
  static std::uint64_t shapeVersion();

  // First child with the name, or null.
  DisplayObject* find(const std::string& name) const;
  // First child with the name; throws MissingChild naming this container and the name.
  DisplayObject& child(const std::string& name) const;
  // Typed lookup; throws MissingChild if absent or of another type.
  template <class T>
  T& childAs(const std::string& name) const {
    auto* p = dynamic_cast<T*>(&child(name));
    if (!p) throw MissingChild(this->name() + "." + name + " is not of the expected type");
    return *p;
  }
  // Dotted path "a.b.c" below this container; null when any step is missing.
  DisplayObject* findPath(const std::string& path) const;
  // Depth-first search of the whole subtree for a name (first match), or null.
  DisplayObject* findDeep(const std::string& name) const;

  // Whether children may take pointer input (false: the container itself is the target when any
  // of its children is under the pointer).
  bool mouseChildren = true;

  // Own look plus visible children, in local space: kept from one call to the next until a
  // position, scale, rotation, visibility, look or child list changes anywhere (Tracked.h,
  // shapeVersion()), so the hit test can skip a subtree that cannot hold the point cheaply.
  Rect localBounds() const override;
  Container* asContainer() override { return this; }

  // The owning pointer of a child (null when it is not one), for code that keeps its own reference.
  DisplayPtr shared(DisplayObject* child) const;

 private:
  std::vector<DisplayPtr> children_;
  mutable Rect bounds_;
  mutable std::uint64_t boundsGeometry_ = ~std::uint64_t{0};  // versions bounds_ was made at
  mutable std::uint64_t boundsShape_ = ~std::uint64_t{0};
};

}  // namespace keyhole

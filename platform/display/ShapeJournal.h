#pragma once
// The display tree's shape as it was at a mark: while open, each container's child list and each
// object's parent are written down before their first change, so the tree's order at the mark can
// still be read after scripts moved, added and removed objects. The stage opens it for its clips'
// advance (a clip started during the advance is met where the walk of the tick's tree would have
// met it). Frame thread only; Container tells it of every change.

#include <cstddef>
#include <optional>
#include <vector>

namespace keyhole {

class Container;
class DisplayObject;

namespace shapejournal {

void open();   // forgets what an earlier mark wrote down
void close();  // stops writing (and forgets)
bool isOpen();

// For Container, before the change.
void beforeChildrenChange(const Container& container);  // also when the container goes away
void beforeParentChange(const DisplayObject& object);

// The path of child indices from the root `root` down to `object` in the tree as it was at the
// mark; empty optional when `object` was not under `root` then. `object` must still be alive.
std::optional<std::vector<int>> pathAtMark(const DisplayObject& object, const DisplayObject& root);

}  // namespace shapejournal
}  // namespace keyhole

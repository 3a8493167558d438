#include "platform/display/ShapeJournal.h"

#include <algorithm>
#include <unordered_map>

#include "platform/display/Container.h"

namespace keyhole::shapejournal {
namespace {

// What changed since the mark, by address. Only addresses are kept: an object that went away
// since is never dereferenced (its parent and children were written down before it went).
struct Journal {
  bool open = false;
  std::unordered_map<const Container*, std::vector<const DisplayObject*>> children;
  std::unordered_map<const DisplayObject*, const Container*> parents;
};

Journal& journal() {
  static Journal j;
  return j;
}

}  // namespace

void open() {
  Journal& j = journal();
  j.children.clear();
  j.parents.clear();
  j.open = true;
}

void close() {
  Journal& j = journal();
  j.open = false;
  j.children.clear();
  j.parents.clear();
}

bool isOpen() { return journal().open; }

void beforeChildrenChange(const Container& container) {
  Journal& j = journal();
  if (!j.open || j.children.count(&container)) return;
  std::vector<const DisplayObject*>& kept = j.children[&container];
  kept.reserve(container.children().size());
  for (const auto& k : container.children()) kept.push_back(k.get());
}

void beforeParentChange(const DisplayObject& object) {
  Journal& j = journal();
  if (!j.open) return;
  j.parents.emplace(&object, object.parent());  // the first change keeps the mark's parent
}

std::optional<std::vector<int>> pathAtMark(const DisplayObject& object, const DisplayObject& root) {
  const Journal& j = journal();
  std::vector<int> path;
  const DisplayObject* at = &object;
  while (at != &root) {
    auto p = j.parents.find(at);
    const Container* parent = p != j.parents.end() ? p->second : at->parent();
    if (!parent) return std::nullopt;
    int index = -1;
    if (auto c = j.children.find(parent); c != j.children.end()) {
      auto it = std::find(c->second.begin(), c->second.end(), at);
      if (it != c->second.end()) index = static_cast<int>(it - c->second.begin());
    } else {
      index = parent->childIndex(at);  // unchanged since the mark, hence still alive
    }
    if (index < 0) return std::nullopt;
    path.push_back(index);
    at = parent;
  }
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace keyhole::shapejournal

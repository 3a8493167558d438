/*
 * Turns names from a play script into display objects, and display objects back into paths for
 * messages. resolve() splits the name at its dots: a lone segment goes to resolveBare(), which
 * searches the whole tree and insists on a unique visible match, while a longer path picks a
 * starting object and walks down child by child. A failure is a Result with a null object and a
 * text built from what the search met.
 */
#include "platform/host/NameResolver.h"

#include "platform/core/OneLine.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"

namespace keyhole {
namespace {

// Appends a parent before its children and keeps searching inside a match, so an "a" within an "a"
// gives two entries.
void collect(const Container& from, const std::string& name, std::vector<DisplayObject*>& out) {
  for (const auto& child : from.children()) {
    if (!child) continue;
    if (child->name() == name) out.push_back(child.get());
    if (auto* c = child->asContainer()) collect(*c, name, out);
  }
}

// Empty segments are kept: "a..b" gives "a", "" and "b", and an empty string gives one empty
// segment, so the result has at least one entry.
std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '.') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

}  // namespace

NameResolver::NameResolver(const Stage& stage, std::function<Clip*()> shellTimeline)
    : stage_(stage), shellTimeline_(std::move(shellTimeline)) {}

std::vector<DisplayObject*> NameResolver::findAll(const std::string& name) const {
  std::vector<DisplayObject*> out;
  collect(stage_, name, out);
  return out;
}

std::string NameResolver::pathOf(const DisplayObject* object) {
  if (!object) return "(none)";
  std::string path;
  // Stops below the topmost object, so the stage adds no segment; an object without a parent
  // leaves the path empty for the check after the loop.
  for (const DisplayObject* o = object; o && o->parent(); o = o->parent()) {
    std::string segment = o->name();
    if (segment.empty()) segment = "#" + std::to_string(o->parent()->childIndex(o));
    path = path.empty() ? segment : segment + "." + path;
  }
  if (path.empty()) return dynamic_cast<const Stage*>(object) ? "stage" : "(detached)";
  return path;
}

bool NameResolver::shown(const DisplayObject* object) {
  if (!object) return false;
  const DisplayObject* o = object;
  for (; o; o = o->parent()) {
    if (!o->visible) return false;
    if (!o->parent()) break;
  }
  // Here o is the topmost ancestor. A detached tree ends in something other than a stage, so its
  // objects do not count as shown.
  return o && dynamic_cast<const Stage*>(o) != nullptr;
}

std::string NameResolver::listPaths(const std::vector<DisplayObject*>& objects) {
  std::string out;
  for (auto* o : objects) out += (out.empty() ? "" : ", ") + pathOf(o);
  return out;
}

NameResolver::Result NameResolver::resolveBare(const std::string& name, bool allowHidden) const {
  auto all = findAll(name);
  std::vector<DisplayObject*> visible;
  std::vector<DisplayObject*> hidden;
  for (auto* o : all) (shown(o) ? visible : hidden).push_back(o);
  if (visible.size() == 1) return {visible.front(), ""};
  if (visible.size() > 1) {
    return {nullptr, std::to_string(visible.size()) + " visible instances named " + quotedInput(name) + ": " +
                         listPaths(visible)};
  }
  if (allowHidden && hidden.size() == 1) return {hidden.front(), ""};
  if (hidden.empty()) return {nullptr, "no instance named " + quotedInput(name) + " on the stage"};
  return {nullptr, "no visible instance named " + quotedInput(name) + " (hidden: " + listPaths(hidden) + ")"};
}

NameResolver::Result NameResolver::resolve(const std::string& name) const {
  auto parts = splitPath(name);
  // A lone "shell" takes the path branch below, where the walk has no further segments and the
  // timeline itself is returned.
  if (parts.size() == 1 && parts[0] != "shell") return resolveBare(name, false);

  const DisplayObject* at = nullptr;
  if (parts[0] == "shell") {
    Clip* shell = shellTimeline_ ? shellTimeline_() : nullptr;
    if (!shell) return {nullptr, "no shell timeline for \"shell\""};
    at = shell;
  } else if (auto* top = stage_.find(parts[0])) {
    at = top;
  } else {
    // Reached when no direct child of the stage has the name; such a child wins even if it is
    // hidden.
    auto first = resolveBare(parts[0], true);
    if (!first) return {nullptr, "at " + quotedInput(parts[0]) + ": " + first.error};
    at = first.object;
  }
  for (std::size_t i = 1; i < parts.size(); ++i) {
    auto* container = const_cast<DisplayObject*>(at)->asContainer();
    DisplayObject* next = container ? container->find(parts[i]) : nullptr;
    if (!next) {
      std::string seen;
      if (container) {
        for (const auto& c : container->children()) {
          if (c && !c->name().empty()) seen += (seen.empty() ? "" : ", ") + c->name();
        }
      }
      return {nullptr, pathOf(at) + " has no child " + quotedInput(parts[i]) +
                           (seen.empty() ? std::string(" (it has no named children)") : " (children: " + seen + ")")};
    }
    at = next;
  }
  return {const_cast<DisplayObject*>(at), ""};
}

}  // namespace keyhole

#pragma once
// Finds display objects for play scripts by name: a dotted path, or a bare name that must match
// exactly one visible instance (depth-first from the stage). A failure says what was seen: the
// candidates' paths, or that none was found. Owned by the play runner; borrows the stage.

#include <functional>
#include <string>
#include <vector>

namespace keyhole {

class Clip;
class DisplayObject;
class Stage;

class NameResolver {
 public:
  // `shellTimeline` answers the first path segment "shell"; null (or returning null) when there is
  // no shell.
  NameResolver(const Stage& stage, std::function<Clip*()> shellTimeline = {});

  struct Result {
    DisplayObject* object = nullptr;
    std::string error;  // why nothing was found; empty on success
    explicit operator bool() const { return object != nullptr; }
  };

  // A bare name: the one visible instance of that name. A dotted path "a.b.c": the first segment is
  // "shell", a child of the stage, or else a bare name (the one visible instance, or the one instance
  // when none is visible); the rest are children by name.
  Result resolve(const std::string& name) const;

  // Every object of that name under the stage, depth-first, visible or not.
  std::vector<DisplayObject*> findAll(const std::string& name) const;

  // "a.b.c" from the stage down; unnamed objects show as "#<index>".
  static std::string pathOf(const DisplayObject* object);
  // Visible itself and every ancestor visible, and under a stage.
  static bool shown(const DisplayObject* object);

  static std::string listPaths(const std::vector<DisplayObject*>& objects);

 private:
  Result resolveBare(const std::string& name, bool allowHidden) const;

  const Stage& stage_;
  std::function<Clip*()> shellTimeline_;
};

}  // namespace keyhole

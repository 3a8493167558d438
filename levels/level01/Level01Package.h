#pragma once
// How level 1 builds itself: its classes for the scene file, and its root built from a scene (the
// title frame has run). The package's entry calls these with the embedded scene; tests call them
// with the scene file of the source tree. Owned by nobody (free functions).

#include <memory>
#include <string>
#include <string_view>

namespace keyhole {
class Clip;
class ClassRegistry;
}  // namespace keyhole

namespace keyhole::level01 {

void registerClasses(ClassRegistry& classes);

// `sceneJson` is the scene file's text; `path` names it in errors (SceneError).
std::shared_ptr<Clip> buildRoot(std::string_view sceneJson, const std::string& path);

}  // namespace keyhole::level01

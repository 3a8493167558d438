#pragma once
// How every level package builds itself from its LevelDefinition: the engine's, the chrome's and
// the puzzle families' classes, the level's own, its game clip made from the definition, and the
// root built from a scene. KEYHOLE_LEVEL_PACKAGE defines the package's one export from these; the
// level build (keyhole_level in cmake/KeyholeLevel.cmake) writes that line for each level. Owned by
// nobody (free functions).

#include <memory>
#include <string>
#include <string_view>

#include "engine/LevelDefinition.h"
#include "platform/timeline/ClassRegistry.h"

namespace keyhole {

class Clip;

// Every class the level's scene may name, with the game clip class bound to `definition`.
void registerLevelClasses(ClassRegistry& classes, std::shared_ptr<const LevelDefinition> definition);

// The level's root from the scene text (the title frame has run); `path` names the scene in
// errors (SceneError).
std::shared_ptr<Clip> buildLevelRoot(LevelDefinition definition, std::string_view sceneJson, const std::string& path);

}  // namespace keyhole

// The package's entry: level number (KEYHOLE_PACKAGE_LEVEL, set by the package build) and a root
// factory that builds `definitionFn()` on the embedded scene. In exactly one source of a package.
#define KEYHOLE_LEVEL_PACKAGE(definitionFn, scenePath)                                                            \
  namespace {                                                                                                     \
  std::shared_ptr<keyhole::Clip> keyholeMakePackageRoot() {                                                       \
    return keyhole::buildLevelRoot(                                                                               \
        definitionFn(), std::string_view(keyhole::package_scene::kSceneJson, keyhole::package_scene::kSceneSize), \
        (scenePath));                                                                                             \
  }                                                                                                               \
  }                                                                                                               \
  KEYHOLE_LEVEL_ENTRY(KEYHOLE_PACKAGE_LEVEL, &keyholeMakePackageRoot)

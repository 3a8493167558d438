#pragma once
// What every level package registers and calls to build itself: the engine's clip classes, and the
// root built from a scene file with its first frame run (the title shows, the store is read).

#include <memory>
#include <string>
#include <string_view>

#include "platform/timeline/ClassRegistry.h"

namespace keyhole {

class Clip;

// "LevelRoot", "InventorySlot", "ContinuePanel", "HintButton", "PausePanel".
void registerEngineClasses(ClassRegistry& classes);

// Loads the scene (throws SceneError naming `path` when it is unusable), makes its root and runs
// the root's first frame, as a package does when it is loaded. `classes` holds the level's own
// classes; the engine's are added.
std::shared_ptr<Clip> buildLevelRoot(std::string_view sceneJson, const std::string& path, ClassRegistry classes);

}  // namespace keyhole

/*
 * Links class names used by scene content to engine types, then turns scene text into a running
 * root clip. Registration comes before loading, because the library takes the registry over.
 */
#include "engine/EngineClasses.h"

#include "engine/ContinuePanel.h"
#include "engine/HintButton.h"
#include "engine/InventorySlot.h"
#include "engine/LevelRoot.h"
#include "engine/PausePanel.h"
#include "platform/display/Clip.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole {

void registerEngineClasses(ClassRegistry& classes) {
  classes.add<LevelRoot>("LevelRoot");
  classes.add<InventorySlot>("InventorySlot");
  classes.add<ContinuePanel>("ContinuePanel");
  classes.add<HintButton>("HintButton");
  classes.add<PausePanel>("PausePanel");
}

std::shared_ptr<Clip> buildLevelRoot(std::string_view sceneJson, const std::string& path, ClassRegistry classes) {
  registerEngineClasses(classes);
  // The registry is moved away here, so nothing can be registered through it afterwards.
  std::shared_ptr<SymbolLibrary> library = SymbolLibrary::load(sceneJson, path, std::move(classes));
  auto root = std::dynamic_pointer_cast<Clip>(library->createRoot());
  // The cast gives null for a missing root as well as for one of another type; both end as a
  // SceneError.
  if (!root) throw SceneError(path + ": symbol " + library->rootSymbol() + ": the root is not a clip");
  root->enterFirstFrame();
  return root;
}

}  // namespace keyhole

/*
 * Gathers the classes a level may use in one registry and builds its root clip from the scene
 * text, with the definition in shared ownership because the game clip's factory keeps hold of it
 * and hands it to the clip.
 */
#include "puzzles/LevelPackage.h"

#include "engine/EngineClasses.h"
#include "engine/GameClip.h"
#include "engine/chrome/ChromeClasses.h"
#include "puzzles/PuzzleClasses.h"

namespace keyhole {

void registerLevelClasses(ClassRegistry& classes, std::shared_ptr<const LevelDefinition> definition) {
  registerChromeClasses(classes);
  registerPuzzleClasses(classes);
  if (definition->classes) definition->classes(classes);
  // With no game class named, the registry keeps just the classes added above.
  if (definition->gameClass.empty()) return;
  classes.add(definition->gameClass, [definition]() -> std::shared_ptr<Clip> {
    if (definition->makeGame) return definition->makeGame(definition);
    return std::make_shared<GameClip>(definition);
  });
}

std::shared_ptr<Clip> buildLevelRoot(LevelDefinition definition, std::string_view sceneJson, const std::string& path) {
  auto shared = std::make_shared<const LevelDefinition>(std::move(definition));
  ClassRegistry classes;
  registerLevelClasses(classes, shared);
  return buildLevelRoot(sceneJson, path, std::move(classes));
}

}  // namespace keyhole

// Level 1's package: its classes registered for the scene file, and the package's one export.

#include "levels/level01/Level01Package.h"

#include "engine/EngineClasses.h"
#include "engine/chrome/ChromeClasses.h"
#include "levels/level01/Level01Clips.h"
#include "levels/level01/Level01Game.h"
#include "platform/package/LevelEntry.h"
#include "platform/timeline/ClassRegistry.h"
#include "puzzles/PuzzleClasses.h"

#ifdef KEYHOLE_PACKAGE_LEVEL
#include "platform/package/PackageScene.h"
#endif

namespace keyhole::level01 {

// Shared chrome and puzzle classes go in first, then level 1's own. definition() in
// Level01Tables.cpp lists the same four scene clips, so a change to them has to be made in both
// places.
void registerClasses(ClassRegistry& classes) {
  registerChromeClasses(classes);
  registerPuzzleClasses(classes);
  classes.add<Level01Game>("Level01Game");
  classes.add<OpeningTarget>("OpeningTarget");
  classes.add<ReturningTarget>("ReturningTarget");
  classes.add<PotContents>("PotContents");
  classes.add<TapAwayCover>("TapAwayCover");
}

// Each call fills a registry of its own and moves it into buildLevelRoot(), so no registrations
// are shared between two roots.
std::shared_ptr<Clip> buildRoot(std::string_view sceneJson, const std::string& path) {
  ClassRegistry classes;
  registerClasses(classes);
  return buildLevelRoot(sceneJson, path, std::move(classes));
}

}  // namespace keyhole::level01

#ifdef KEYHOLE_PACKAGE_LEVEL
namespace {

std::shared_ptr<keyhole::Clip> makeRoot() {
  return keyhole::level01::buildRoot(
      std::string_view(keyhole::package_scene::kSceneJson, keyhole::package_scene::kSceneSize),
      "level01/scene.json");
}

}  // namespace

// Present only when KEYHOLE_PACKAGE_LEVEL is defined; other builds get registerClasses() and
// buildRoot() without an entry.
KEYHOLE_LEVEL_ENTRY(KEYHOLE_PACKAGE_LEVEL, &makeRoot)
#endif

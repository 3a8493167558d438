// The package's one export: level number and root factory, with the scene embedded at build time.

#include "TestLevel.h"

#include "platform/package/LevelEntry.h"
#include "platform/package/PackageScene.h"

namespace {

std::shared_ptr<keyhole::Clip> makeRoot() {
  return keyhole::testlevel::buildRoot(
      std::string_view(keyhole::package_scene::kSceneJson, keyhole::package_scene::kSceneSize), "testlevel/scene.json");
}

}  // namespace

KEYHOLE_LEVEL_ENTRY(KEYHOLE_PACKAGE_LEVEL, &makeRoot)

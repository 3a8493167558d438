// A test package of about a megabyte, for timing loads: its bulk is a large embedded scene file.

#include <cstddef>
#include <memory>

#include "platform/package/LevelEntry.h"
#include "platform/package/PackageScene.h"

namespace {

std::shared_ptr<keyhole::Clip> makeRoot() {
  volatile char sink = keyhole::package_scene::kSceneJson[keyhole::package_scene::kSceneSize / 2];
  (void)sink;
  return nullptr;
}

}  // namespace

KEYHOLE_LEVEL_ENTRY(KEYHOLE_PACKAGE_LEVEL, &makeRoot)

// The package's one export: level number and root factory, with the scene embedded at build time.

#include "TestLevel.h"
#include "platform/package/LevelEntry.h"
#include "platform/package/PackageScene.h"
#include "puzzles/LevelPackage.h"

KEYHOLE_LEVEL_PACKAGE(keyhole::testlevel::definition, "testlevel/scene.json")

#pragma once
// The scene file embedded into a level package at build time (see cmake/KeyholeLevelPackage.cmake).
// Each package defines its own copy; the runtime library and the app define none, so only code
// linked into a package may use these.

#include <cstddef>

namespace keyhole::package_scene {

extern const char kSceneJson[];       // the scene file's bytes, followed by a terminating zero
extern const std::size_t kSceneSize;  // byte count, without the terminating zero

}  // namespace keyhole::package_scene

#pragma once
// The one symbol a level package exports: its level number and the factory of its root clip. The
// package owns the entry (static, lives as long as the package is loaded); the loader only reads it.

#include <memory>

namespace keyhole {

class Clip;

// Raised whenever LevelEntry or the meaning of its fields changes; the loader refuses other values.
inline constexpr int kLevelAbiVersion = 1;

struct LevelEntry {
  int abiVersion;  // kLevelAbiVersion of the headers the package was built with
  int level;       // the level number this package plays (its store is "escape<level>")
  // Builds the level's root clip. The loader calls it under the package's Domain.
  std::shared_ptr<Clip> (*makeRoot)();
};

}  // namespace keyhole

extern "C" const keyhole::LevelEntry* keyhole_level_entry();

// Defines the entry in exactly one source of a package:
//   KEYHOLE_LEVEL_ENTRY(1, &makeLevelRoot)
// With KEYHOLE_PACKAGE_LEVEL (set by the package build), KEYHOLE_LEVEL_ENTRY(KEYHOLE_PACKAGE_LEVEL, f).
#define KEYHOLE_LEVEL_ENTRY(levelNumber, makeRootFn)                                                   \
  extern "C" __attribute__((visibility("default"))) const keyhole::LevelEntry* keyhole_level_entry() { \
    static const keyhole::LevelEntry entry{keyhole::kLevelAbiVersion, (levelNumber), (makeRootFn)};    \
    return &entry;                                                                                     \
  }

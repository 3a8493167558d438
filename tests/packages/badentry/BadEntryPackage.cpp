// A test package whose entry breaks the contract in one way, chosen at build time.

#include <memory>

#include "platform/core/Log.h"
#include "platform/package/LevelEntry.h"

namespace {

// A static object, so the log shows when the package's statics are set up and torn down, even if
// its entry is refused.
struct LoadMarker {
  LoadMarker() { keyhole::log::warn("test package: constructed"); }
  ~LoadMarker() { keyhole::log::warn("test package: destroyed"); }
} marker;

#if defined(BAD_ABI)
std::shared_ptr<keyhole::Clip> makeRoot() { return nullptr; }
// Only the version is wrong; level and factory are filled in.
const keyhole::LevelEntry entry{keyhole::kLevelAbiVersion + 100, KEYHOLE_PACKAGE_LEVEL, &makeRoot};
#elif defined(NO_FACTORY)
// The version matches here, leaving the null factory as the one fault.
const keyhole::LevelEntry entry{keyhole::kLevelAbiVersion, KEYHOLE_PACKAGE_LEVEL, nullptr};
#endif

}  // namespace

#if defined(NULL_ENTRY)
extern "C" __attribute__((visibility("default"))) const keyhole::LevelEntry* keyhole_level_entry() { return nullptr; }
#else
// C linkage keeps the symbol name unmangled, and default visibility exports it.
extern "C" __attribute__((visibility("default"))) const keyhole::LevelEntry* keyhole_level_entry() { return &entry; }
#endif

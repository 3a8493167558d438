#pragma once
// The named stores of one run, each opened once and kept until the registry goes. Owned by the
// runtime (Runtime::stores). At the end of each event turn the runtime hands every dirty store to
// be saved (saveDirty: with background writes the frame thread never waits for the disk); at
// package unload, on deactivate and at exit it flushes them and waits until every write landed.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/Store.h"

namespace keyhole {

struct StoreFailure {
  std::string store;
  std::string message;
};

// Synchronous: every write happens on the caller's thread when asked for (tests, headless runs:
// deterministic). Background: writes go to a StoreWriter thread; flushDirty() is the join point.
enum class StoreWrites { Synchronous, Background };

class StoreRegistry {
 public:
  explicit StoreRegistry(std::filesystem::path dataDir, StoreWrites writes = StoreWrites::Synchronous);
  ~StoreRegistry();  // flushes what is still dirty and waits for it
  StoreRegistry(const StoreRegistry&) = delete;
  StoreRegistry& operator=(const StoreRegistry&) = delete;

  // The store of that name (the same one on every call), file "<dataDir>/<name>.store". A name
  // that is not ASCII letters and digits only (1 to 64 of them) is refused: nullptr and one error.
  Store* open(const std::string& name);

  // Flushes every dirty store and waits until each write has landed; returns the ones that could
  // not be written (each already logged).
  std::vector<StoreFailure> flushDirty();
  // Hands every dirty store to be saved and returns (Synchronous: written now). Failures are
  // logged as they are taken in and retried by the next call.
  void saveDirty();

  const std::filesystem::path& dataDir() const { return dataDir_; }

  static bool validName(const std::string& name);

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<StoreWriter> writer_;  // Background only; outlives the stores' last writes
  std::map<std::string, std::unique_ptr<Store>> stores_;
};

}  // namespace keyhole

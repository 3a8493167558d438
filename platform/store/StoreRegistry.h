#pragma once
// The named stores of one run, each opened once and kept until the registry goes. Owned by the
// runtime (Runtime::stores); it flushes every dirty store at the end of each event turn, at package
// unload, on deactivate and at exit.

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

class StoreRegistry {
 public:
  explicit StoreRegistry(std::filesystem::path dataDir);
  ~StoreRegistry();  // flushes what is still dirty
  StoreRegistry(const StoreRegistry&) = delete;
  StoreRegistry& operator=(const StoreRegistry&) = delete;

  // The store of that name (the same one on every call), file "<dataDir>/<name>.store". A name
  // that is not ASCII letters and digits only (1 to 64 of them) is refused: nullptr and one error.
  Store* open(const std::string& name);

  // Flushes every dirty store; returns the ones that could not be written (each already logged).
  std::vector<StoreFailure> flushDirty();

  const std::filesystem::path& dataDir() const { return dataDir_; }

  static bool validName(const std::string& name);

 private:
  std::filesystem::path dataDir_;
  std::map<std::string, std::unique_ptr<Store>> stores_;
};

}  // namespace keyhole

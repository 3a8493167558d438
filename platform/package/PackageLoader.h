#pragma once
// Loads a level package from its bytes: checks them, maps them from a fresh memory file and hands
// out a LoadedPackage, which owns the loaded code and its Domain until it is unloaded. The front end
// owns the PackageLoader; the host screen owns each LoadedPackage it attaches.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Domain.h"
#include "platform/package/DigestTable.h"
#include "platform/package/LevelEntry.h"

namespace keyhole {

class Clip;

struct LoadRequest {
  int level = 0;                    // the level the package must say it plays
  std::vector<std::uint8_t> bytes;  // the whole package file
  bool remote = false;              // fetched from the remote location: its digest must match
};

// Why a load was refused, in the order the checks run.
enum class LoadFailure {
  None,
  BadRequest,      // level number below 1
  TooLarge,        // over the size cap
  DigestMissing,   // a level that needs a digest has no entry in the table
  DigestMismatch,  // the bytes' digest differs from the table's
  BadElf,          // not a whole shared object for this machine
  MemoryFile,      // the memory file could not be made or written
  Link,            // the dynamic loader refused the object
  NoEntry,         // no keyhole_level_entry, or it returned null or no factory
  AbiMismatch,     // built against other headers
  LevelMismatch,   // the package plays another level than the one asked for
};

const char* toString(LoadFailure failure);

// One loaded package: its code, its memory file and its Domain. Unloading (unload() or the
// destructor) cancels the Domain, lets the host take the root off the display tree, flushes the
// stores, then releases the code. Not copyable or movable: services may hold its address in hooks.
class LoadedPackage {
 public:
  ~LoadedPackage();
  LoadedPackage(const LoadedPackage&) = delete;
  LoadedPackage& operator=(const LoadedPackage&) = delete;

  int level() const { return level_; }
  DomainId domain() const { return domain_; }
  const LevelEntry* entry() const { return entry_; }
  bool loaded() const { return handle_ != nullptr; }

  // Builds the root clip once, under the package's Domain, and keeps it; later calls return the
  // same root. Null when the package is unloaded or its factory returned null or threw.
  std::shared_ptr<Clip> makeRoot();
  const std::shared_ptr<Clip>& root() const { return root_; }

  // Called during unload, after the Domain is cancelled and before the code is released, with the
  // root (possibly null): the host takes it off its parent and drops every reference it holds.
  void setRemoveClips(std::function<void(const std::shared_ptr<Clip>& root)> removeClips);

  // Idempotent. If the root is still referenced once removeClips has run, the code is kept loaded
  // (and an error logged) rather than released under live objects.
  void unload();

 private:
  friend class PackageLoader;
  LoadedPackage() = default;

  int level_ = 0;
  DomainId domain_ = kAppDomain;
  int memfd_ = -1;
  void* handle_ = nullptr;
  const LevelEntry* entry_ = nullptr;
  std::shared_ptr<Clip> root_;
  bool rootMade_ = false;
  std::function<void(const std::shared_ptr<Clip>&)> removeClips_;
  std::function<void()> beforeClose_;
};

struct LoadResult {
  std::unique_ptr<LoadedPackage> package;  // set when the load succeeded
  LoadFailure failure = LoadFailure::None;
  std::string error;  // a one-line reason when refused

  bool ok() const { return package != nullptr; }
};

struct PackageLoaderOptions {
  std::size_t maxBytes = 64u << 20;  // the size cap
  int remoteFirst = 11;              // levels in [remoteFirst, remoteLast] always need a digest
  int remoteLast = 82;
  // Run at each unload just before the code is released (the runtime flushes dirty stores here).
  std::function<void()> beforeClose;
};

class PackageLoader {
 public:
  explicit PackageLoader(DigestTable digests, PackageLoaderOptions options = {});

  // Checks in this order, refusing at the first failure: size cap; digest (remote requests and
  // levels in the remote range) before any other look at the bytes; ELF bounds; then maps the bytes
  // from a fresh memory file under a fresh Domain and checks the entry's ABI version and level.
  // A refusal logs one warning and leaves nothing behind.
  LoadResult load(const LoadRequest& request) const;

  bool needsDigest(const LoadRequest& request) const;
  const DigestTable& digests() const { return digests_; }
  const PackageLoaderOptions& options() const { return options_; }

 private:
  DigestTable digests_;
  PackageLoaderOptions options_;
};

}  // namespace keyhole

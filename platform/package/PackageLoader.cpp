#include "platform/package/PackageLoader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <sys/mman.h>

#include "platform/core/Log.h"
#include "platform/package/PackageChecks.h"

namespace keyhole {
namespace {

std::string fdPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

std::string levelName(int level) { return "level" + std::to_string(level); }

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Releases what a load that failed after mapping holds; the package's static constructors may have
// registered callbacks, so its Domain goes first.
void discard(DomainId domain, void* handle, int fd) {
  domain::cancel(domain);
  if (handle) {
    DomainScope scope(domain);
    ::dlclose(handle);
  }
  if (fd >= 0) ::close(fd);
}

}  // namespace

const char* toString(LoadFailure failure) {
  switch (failure) {
    case LoadFailure::None:
      return "none";
    case LoadFailure::BadRequest:
      return "bad request";
    case LoadFailure::TooLarge:
      return "too large";
    case LoadFailure::DigestMissing:
      return "digest missing";
    case LoadFailure::DigestMismatch:
      return "digest mismatch";
    case LoadFailure::BadElf:
      return "bad ELF";
    case LoadFailure::MemoryFile:
      return "memory file";
    case LoadFailure::Link:
      return "link";
    case LoadFailure::NoEntry:
      return "no entry";
    case LoadFailure::AbiMismatch:
      return "ABI mismatch";
    case LoadFailure::LevelMismatch:
      return "level mismatch";
  }
  return "unknown";
}

PackageLoader::PackageLoader(DigestTable digests, PackageLoaderOptions options)
    : digests_(std::move(digests)), options_(std::move(options)) {}

bool PackageLoader::needsDigest(const LoadRequest& request) const {
  return request.remote || (request.level >= options_.remoteFirst && request.level <= options_.remoteLast);
}

LoadResult PackageLoader::load(const LoadRequest& request) const {
  const std::string name = levelName(request.level);
  auto refuse = [&](LoadFailure failure, std::string why) {
    LoadResult result;
    result.failure = failure;
    result.error = "package " + name + " refused: " + why;
    log::warn(result.error);
    return result;
  };

  if (request.level < 1) return refuse(LoadFailure::BadRequest, "level number must be at least 1");
  if (request.bytes.size() > options_.maxBytes) {
    return refuse(LoadFailure::TooLarge, std::to_string(request.bytes.size()) + " bytes is over the cap of " +
                                             std::to_string(options_.maxBytes));
  }
  if (needsDigest(request)) {
    auto expected = digests_.digestFor(request.level);
    if (!expected) return refuse(LoadFailure::DigestMissing, "the digest table has no entry for it");
    if (sha256Hex(request.bytes) != *expected) {
      return refuse(LoadFailure::DigestMismatch, "its digest differs from the digest table's");
    }
  }
  if (auto bad = checkElfBounds(request.bytes)) return refuse(LoadFailure::BadElf, *bad);

  int fd = ::memfd_create(name.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return refuse(LoadFailure::MemoryFile, std::string("memfd_create: ") + std::strerror(errno));
  if (!writeAll(fd, request.bytes)) {
    std::string why = std::string("write: ") + std::strerror(errno);
    ::close(fd);
    return refuse(LoadFailure::MemoryFile, why);
  }
  // Sealed, the file can no longer change between the checks above and the mapping.
  if (::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
    log::debug("package " + name + ": memory file not sealed: " + std::strerror(errno));
  }

  const DomainId domain = domain::create(name);
  void* handle = nullptr;
  // Past this point a refusal releases what the load holds. `why` is built by the caller, before
  // the code it may read from (the entry) is released.
  auto discardAndRefuse = [&](LoadFailure failure, std::string why) {
    discard(domain, handle, fd);
    return refuse(failure, std::move(why));
  };
  {
    // The package's static constructors run here; what they register belongs to the package.
    DomainScope scope(domain);
    ::dlerror();
    handle = ::dlopen(fdPath(fd).c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  if (!handle) {
    const char* why = ::dlerror();
    return discardAndRefuse(LoadFailure::Link, why ? why : "dlopen failed");
  }

  ::dlerror();
  void* symbol = ::dlsym(handle, "keyhole_level_entry");
  if (!symbol) return discardAndRefuse(LoadFailure::NoEntry, "it exports no keyhole_level_entry");
  using EntryFn = const LevelEntry* (*)();
  const LevelEntry* entry = nullptr;
  {
    DomainScope scope(domain);
    entry = reinterpret_cast<EntryFn>(symbol)();
  }
  if (!entry) return discardAndRefuse(LoadFailure::NoEntry, "its entry returned nothing");
  if (entry->abiVersion != kLevelAbiVersion) {
    return discardAndRefuse(LoadFailure::AbiMismatch, "built for contract version " +
                                                          std::to_string(entry->abiVersion) + ", not " +
                                                          std::to_string(kLevelAbiVersion));
  }
  if (entry->level != request.level) {
    return discardAndRefuse(LoadFailure::LevelMismatch, "it plays level " + std::to_string(entry->level));
  }
  if (!entry->makeRoot) return discardAndRefuse(LoadFailure::NoEntry, "its entry has no root factory");

  LoadResult result;
  result.package.reset(new LoadedPackage());
  LoadedPackage& p = *result.package;
  p.level_ = request.level;
  p.domain_ = domain;
  p.memfd_ = fd;
  p.handle_ = handle;
  p.entry_ = entry;
  p.beforeClose_ = options_.beforeClose;
  log::debug("package " + name + " loaded (" + std::to_string(request.bytes.size()) + " bytes)");
  return result;
}

LoadedPackage::~LoadedPackage() { unload(); }

std::shared_ptr<Clip> LoadedPackage::makeRoot() {
  if (!handle_ || !entry_) return nullptr;
  if (rootMade_) return root_;
  rootMade_ = true;
  DomainScope scope(domain_);
  try {
    root_ = entry_->makeRoot();
  } catch (const std::exception& e) {
    log::error("package " + levelName(level_) + ": building its root failed: " + e.what());
    root_.reset();
  } catch (...) {
    log::error("package " + levelName(level_) + ": building its root failed");
    root_.reset();
  }
  return root_;
}

void LoadedPackage::setRemoveClips(std::function<void(const std::shared_ptr<Clip>&)> removeClips) {
  removeClips_ = std::move(removeClips);
}

void LoadedPackage::unload() {
  if (!handle_) return;
  const std::string name = levelName(level_);
  entry_ = nullptr;

  // 1. Nothing the package registered may run again, and no std::function holding its code stays.
  domain::cancel(domain_);

  // 2. The host takes the package's clips off its tree.
  auto removeClips = std::move(removeClips_);
  removeClips_ = nullptr;
  if (removeClips) {
    try {
      removeClips(root_);
    } catch (...) {
      log::error("package " + name + ": removing its clips failed");
    }
  }

  // 3. Drop the root; the package's destructors run here, while its code is still mapped.
  bool held = false;
  if (root_) {
    std::weak_ptr<Clip> watch = root_;
    if (root_.use_count() > 1) {
      log::error("package " + name + ": its root is still referenced " + std::to_string(root_.use_count() - 1) +
                 " time(s) at unload");
    }
    {
      DomainScope scope(domain_);
      root_.reset();
    }
    held = !watch.expired();
  }

  // 4. Stores written by the package reach the disk before its code goes.
  if (beforeClose_) {
    try {
      beforeClose_();
    } catch (...) {
      log::error("package " + name + ": flushing before unload failed");
    }
  }

  void* handle = handle_;
  int fd = memfd_;
  handle_ = nullptr;
  memfd_ = -1;

  if (held) {
    // Releasing the code now would leave live objects whose methods point into unmapped memory.
    // Keep code and memory file (so the file's name is not reused) for the rest of the process.
    log::error("package " + name + " stays loaded: objects of it are still alive");
    return;
  }

  {
    DomainScope scope(domain_);
    ::dlclose(handle);
  }
  // If the object did not go (a unique symbol pins it), a later load on the same descriptor number
  // would get this one back, old statics and all: keep the descriptor so its name is never reused.
  if (void* still = ::dlopen(fdPath(fd).c_str(), RTLD_NOW | RTLD_NOLOAD)) {
    ::dlclose(still);
    log::error("package " + name + " stayed mapped after unload; its memory file is kept");
    return;
  }
  ::close(fd);
  // A level's scene, objects and caches were freed just now: give the pages back, so resident
  // memory goes down to what the next screen needs instead of staying at the level's high mark.
  malloc_trim(0);
  log::debug("package " + name + " unloaded");
}

}  // namespace keyhole

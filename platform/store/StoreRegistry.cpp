#include "platform/store/StoreRegistry.h"

#include "platform/core/Log.h"

namespace keyhole {

StoreRegistry::StoreRegistry(std::filesystem::path dataDir, StoreWrites writes) : dataDir_(std::move(dataDir)) {
  if (writes == StoreWrites::Background) writer_ = std::make_unique<StoreWriter>();
}

StoreRegistry::~StoreRegistry() {
  flushDirty();
  // The stores go before the writer (members in reverse order); nothing is in flight by now.
  stores_.clear();
}

bool StoreRegistry::validName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

Store* StoreRegistry::open(const std::string& name) {
  if (!validName(name)) {
    // Shown with control characters masked, so that a hostile name cannot forge log lines.
    std::string shown;
    for (unsigned char c : name.substr(0, 64)) shown += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    log::error("store name \"" + shown + "\" refused: only letters and digits are allowed");
    return nullptr;
  }
  auto it = stores_.find(name);
  if (it != stores_.end()) return it->second.get();
  auto store = std::make_unique<Store>(name, dataDir_ / (name + ".store"));
  Store* raw = store.get();
  raw->attachWriter(writer_.get());
  stores_.emplace(name, std::move(store));
  return raw;
}

std::vector<StoreFailure> StoreRegistry::flushDirty() {
  std::vector<StoreFailure> failures;
  if (!writer_) {
    for (auto& [name, store] : stores_) {
      if (!store->dirty()) continue;
      FlushResult r = store->flush();
      if (!r) failures.push_back({name, r.message});
    }
    return failures;
  }
  // All stores' writes go out together, then one wait for the lot.
  for (auto& [name, store] : stores_) store->save();
  writer_->waitAll();
  for (auto& [name, store] : stores_) {
    FlushResult r = store->settle();
    if (!r) failures.push_back({name, r.message});
  }
  return failures;
}

void StoreRegistry::saveDirty() {
  for (auto& [name, store] : stores_) store->save();
}

}  // namespace keyhole

/*
 * Keeps a store's entries in memory and brings them to its file, directly or through a writer's
 * slot. A change marks the store dirty and raises generation_; snapshot() formats the entries into
 * a job tagged with that generation, and apply() takes in the result, whether it came back at once
 * or through takeLanded(). Comparing generations tells which contents are on disk while newer
 * changes go on. takeLanded() needs a writer, so its callers test writer_ first.
 */
#include "platform/store/Store.h"

#include "platform/core/Log.h"

namespace keyhole {

Store::Store(std::string name, std::filesystem::path file) : name_(std::move(name)), file_(std::move(file)) { load(); }

void Store::load() {
  FileRead read = readWholeFile(file_);
  if (read.status == ReadStatus::Missing) return;  // a new store
  std::string problem;
  if (read.status == ReadStatus::Ok) {
    StoreParseResult parsed = parseStoreFile(read.bytes);
    if (parsed.ok) {
      entries_ = std::move(parsed.entries);
      return;
    }
    problem = parsed.error;
  } else {
    problem = read.error;
  }

  // Keep the damaged file for a later look and start over; the next flush writes a good one.
  touch();
  std::string moveError;
  movedAside_ = moveAside(file_, moveError);
  if (movedAside_) {
    log::warn("store " + name_ + ": cannot read " + file_.string() + " (" + problem + "); kept it as " +
              movedAside_->filename().string() + " and started empty");
  } else {
    damagedInPlace_ = true;
    log::warn("store " + name_ + ": cannot read " + file_.string() + " (" + problem + ") and " + moveError +
              "; started empty, the file is left as it is");
  }
}

std::optional<Value> Store::get(const std::string& key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

bool Store::has(const std::string& key) const { return entries_.count(key) != 0; }

void Store::set(const std::string& key, Value value) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    // An equal value leaves the store clean, so setting the same thing again causes no write.
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    entries_.emplace(key, std::move(value));
  }
  touch();
}

bool Store::remove(const std::string& key) {
  if (entries_.erase(key) == 0) return false;
  touch();
  return true;
}

void Store::clear() {
  if (entries_.empty()) return;
  entries_.clear();
  touch();
}

std::vector<std::string> Store::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [k, v] : entries_) out.push_back(k);
  return out;
}

FlushResult Store::reportFailure(std::string why) {
  // The same message in a row is logged once; apply() clears lastFailure_ on success, so a later
  // recurrence is logged again.
  if (why != lastFailure_) log::error("store " + name_ + ": not saved: " + why);
  lastFailure_ = why;
  return FlushResult::failure(std::move(why));
}

void Store::touch() {
  dirty_ = true;
  ++generation_;
}

// After three changes handed over as generation 3 with generation 0 on disk, dirty_ is false, but
// 3 != 0 keeps this true until apply() records 3.
bool Store::dirty() const { return dirty_ || handedOver_ != savedGeneration_; }

void Store::attachWriter(StoreWriter* writer) {
  writer_ = writer;
  slot_ = writer ? writer->makeSlot() : nullptr;
}

std::optional<StoreWriteJob> Store::snapshot(FlushResult& failure) {
  // A write would rename its temp file over the damaged one and destroy it, so the move has to
  // succeed before a job is made.
  if (damagedInPlace_) {
    std::string moveError;
    movedAside_ = moveAside(file_, moveError);
    if (!movedAside_) {
      failure = reportFailure("the damaged file " + file_.string() + " is in the way: " + moveError);
      return std::nullopt;
    }
    damagedInPlace_ = false;
  }

  StoreFormatResult formatted = formatStoreFile(entries_);
  if (!formatted.ok) {
    failure = reportFailure(formatted.error);
    return std::nullopt;
  }
  // Cleared before the write lands, so that a set() made meanwhile marks the store dirty again and
  // is not lost when the result comes in.
  dirty_ = false;
  handedOver_ = generation_;
  return StoreWriteJob{file_, std::move(formatted.bytes), fault_, generation_};
}

// If generation 3 fails while 5 is already handed over, dirty_ is left alone, because the write of
// 5 carries the whole store.
FlushResult Store::apply(const StoreWriteLanded& landed) {
  if (!landed.result.ok) {
    // Nothing newer is on its way: the next save or flush tries again.
    if (landed.generation == handedOver_) dirty_ = true;
    return reportFailure(landed.result.error);
  }
  savedGeneration_ = landed.generation;
  if (!lastFailure_.empty()) {
    log::warn("store " + name_ + ": saved again after an earlier failure");
    lastFailure_.clear();
  }
  return FlushResult::success();
}

void Store::takeLanded() {
  for (const StoreWriteLanded& landed : writer_->collect(*slot_)) apply(landed);
}

void Store::save() {
  if (writer_) takeLanded();
  if (!dirty_) return;
  FlushResult failure;
  std::optional<StoreWriteJob> job = snapshot(failure);
  if (!job) return;
  if (writer_) {
    writer_->submit(slot_, std::move(*job));
  } else {
    apply({job->generation, writeStoreJob(*job)});
  }
}

FlushResult Store::flush() {
  // Landed results come first: a failed write sets dirty_ again and is then retried by this same
  // flush.
  if (writer_) takeLanded();
  if (dirty_) {
    FlushResult failure;
    std::optional<StoreWriteJob> job = snapshot(failure);
    if (!job) return failure;
    if (!writer_) return apply({job->generation, writeStoreJob(*job)});
    writer_->submit(slot_, std::move(*job));
  }
  if (!writer_) return FlushResult::success();
  // Waits even when nothing was submitted here, since an earlier save() may still be under way.
  writer_->wait(*slot_);
  return settle();
}

// A write still under way does not count as a failure here: the handover cleared dirty_, so only
// dirty() shows it.
FlushResult Store::settle() {
  if (writer_) takeLanded();
  // Only the newest write counts: an earlier failure that a later write made good is over.
  if (dirty_) return FlushResult::failure(lastFailure_.empty() ? "not written yet" : lastFailure_);
  return FlushResult::success();
}

}  // namespace keyhole

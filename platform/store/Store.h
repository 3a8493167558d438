#pragma once
// One named key-value store ("park", "escape1", ...), kept in memory and written to its file on
// flush, at once or through a StoreWriter off the frame thread. Owned by the StoreRegistry; callers
// keep the pointer it hands out.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/StoreDisk.h"
#include "platform/store/StoreFile.h"
#include "platform/store/StoreWriter.h"
#include "platform/store/Value.h"

namespace keyhole {

// The outcome of a flush. A write that did not reach the disk is never reported as ok.
struct FlushResult {
  bool ok = true;
  std::string message;  // why the store could not be written; empty when ok

  explicit operator bool() const { return ok; }
  static FlushResult success() { return {}; }
  static FlushResult failure(std::string why) { return {false, std::move(why)}; }
};

class Store {
 public:
  // Loads `file`. A file that cannot be read is moved aside (kept), the store starts empty and one
  // warning is logged; the next flush writes a good file.
  Store(std::string name, std::filesystem::path file);
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  const std::string& name() const { return name_; }
  const std::filesystem::path& path() const { return file_; }

  // Nothing when the key is absent; a null Value when null was stored.
  std::optional<Value> get(const std::string& key) const;
  bool has(const std::string& key) const;
  void set(const std::string& key, Value value);
  bool remove(const std::string& key);  // true when the key was there
  void clear();
  std::vector<std::string> keys() const;  // sorted
  std::size_t size() const { return entries_.size(); }
  const StoreEntries& entries() const { return entries_; }

  // True while memory holds something the file does not (a write handed over but not yet landed
  // included).
  bool dirty() const;

  // Writes the store when dirty and returns once the write has landed (with a writer, after any
  // write already handed over). On failure the file on disk is the last good one, the store stays
  // dirty (the next flush tries again) and an error is logged once per distinct failure.
  FlushResult flush();

  // Hands the current contents to the writer and returns at once (without a writer it writes
  // now). Results are taken in by later calls: a failure is logged once and leaves the store dirty,
  // so the next save or flush tries again.
  void save();

  // Takes in the writes that have landed, without waiting or writing: a failure while the newest
  // change is not on disk because its write failed (or could not be made).
  FlushResult settle();

  // Sends this store's writes through `writer` from now on (the registry does this on open).
  void attachWriter(StoreWriter* writer);

  // Where a damaged file was moved when the store was opened, if that happened.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

  // Makes every write fail at the given step until reset to WriteFault::None (disk-full tests).
  void setWriteFaultForTest(WriteFault fault) { fault_ = fault; }

 private:
  void load();
  void touch();
  FlushResult reportFailure(std::string why);
  // Makes the snapshot of a dirty store; a failure is reported and leaves it dirty.
  std::optional<StoreWriteJob> snapshot(FlushResult& failure);
  // Takes in what the writer has finished, in order.
  void takeLanded();
  FlushResult apply(const StoreWriteLanded& landed);

  std::string name_;
  std::filesystem::path file_;
  StoreEntries entries_;
  bool dirty_ = false;                 // changes not yet handed to a write
  std::uint64_t generation_ = 0;       // counts changes
  std::uint64_t handedOver_ = 0;       // the newest generation handed to a write
  std::uint64_t savedGeneration_ = 0;  // the newest generation known to be on disk
  StoreWriter* writer_ = nullptr;
  std::shared_ptr<StoreWriter::Slot> slot_;
  // A damaged file that could not be moved aside: it is not written over until it has been.
  bool damagedInPlace_ = false;
  std::optional<std::filesystem::path> movedAside_;
  std::string lastFailure_;
  WriteFault fault_ = WriteFault::None;
};

}  // namespace keyhole

#pragma once
// Writes store files off the frame thread. Each store has one slot: the newest snapshot of its
// file waits there (a newer one replaces it before it starts), and one thread writes the slots
// one at a time with the atomic write. Results come back to the store when it collects them on the
// frame thread, so logging and the store's own state never leave that thread. Owned by the
// StoreRegistry; each Store holds its slot.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/StoreDisk.h"

namespace keyhole {

// One snapshot of a store's file: the bytes to write where, made on the frame thread.
struct StoreWriteJob {
  std::filesystem::path file;
  std::string bytes;
  WriteFault fault = WriteFault::None;
  std::uint64_t generation = 0;  // the store's change count the bytes hold
};

// What became of one job.
struct StoreWriteLanded {
  std::uint64_t generation = 0;
  FileWrite result;
};

// Makes the store's folder when missing, then replaces the file atomically. Any thread.
FileWrite writeStoreJob(const StoreWriteJob& job);

class StoreWriter {
 public:
  // A store's place in the writer. Its fields are the writer's, read and written under its lock.
  class Slot {
    friend class StoreWriter;
    std::optional<StoreWriteJob> waiting;  // the newest snapshot, not yet started
    bool writing = false;
    std::vector<StoreWriteLanded> landed;  // not yet collected by the store
  };

  StoreWriter();
  ~StoreWriter();  // writes what is waiting, then stops the thread
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  std::shared_ptr<Slot> makeSlot() { return std::make_shared<Slot>(); }

  // Hands over a snapshot; one still waiting in the slot is dropped for it. Never waits.
  void submit(const std::shared_ptr<Slot>& slot, StoreWriteJob job);
  // The results that landed since the last call, oldest first.
  std::vector<StoreWriteLanded> collect(Slot& slot);
  // True while the slot has a snapshot waiting or being written.
  bool busy(const Slot& slot) const;

  // Returns once the slot (or every slot) has nothing waiting and nothing being written.
  void wait(const Slot& slot);
  void waitAll();

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable work_;             // a job arrived, or the writer is stopping
  std::condition_variable done_;             // a job landed
  std::deque<std::shared_ptr<Slot>> queue_;  // slots with a waiting job, in order of arrival
  int writing_ = 0;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the fields above exist
};

}  // namespace keyhole

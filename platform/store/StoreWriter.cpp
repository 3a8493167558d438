/*
 * Runs store file writes on one thread behind a single mutex, which guards the queue, the counters
 * and the contents of the slots. submit parks a job in its slot and queues the slot; run takes
 * slots from the front, writes with the mutex released and leaves the result in the slot for
 * collect. A slot can be queued again while its earlier job is still being written, so the waits
 * look at both the waiting and the writing state.
 */
#include "platform/store/StoreWriter.h"

#include <system_error>

namespace keyhole {

FileWrite writeStoreJob(const StoreWriteJob& job) {
  std::error_code ec;
  const auto dir = job.file.parent_path();
  if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) {
    std::filesystem::create_directories(dir, ec);
    if (ec) return FileWrite{false, "cannot create the folder " + dir.string() + ": " + ec.message()};
  }
  return writeFileAtomically(job.file, job.bytes, job.fault);
}

StoreWriter::StoreWriter() : thread_([this] { run(); }) {}

StoreWriter::~StoreWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  thread_.join();
}

void StoreWriter::submit(const std::shared_ptr<Slot>& slot, StoreWriteJob job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A slot is in the queue exactly while it has a job waiting.
    if (!slot->waiting) queue_.push_back(slot);
    // Overwrites a job that has not started: if generations 5 and 6 arrive before the thread gets
    // there, only 6 is written, at the slot's old place in the queue.
    slot->waiting = std::move(job);
  }
  work_.notify_one();
}

std::vector<StoreWriteLanded> StoreWriter::collect(Slot& slot) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<StoreWriteLanded> out;
  out.swap(slot.landed);
  return out;
}

bool StoreWriter::busy(const Slot& slot) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return slot.waiting.has_value() || slot.writing;
}

void StoreWriter::wait(const Slot& slot) {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return !slot.waiting && !slot.writing; });
}

void StoreWriter::waitAll() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return queue_.empty() && writing_ == 0; });
}

void StoreWriter::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    // Stopping still writes what is waiting: a snapshot handed over is never dropped.
    if (queue_.empty()) return;
    std::shared_ptr<Slot> slot = std::move(queue_.front());
    queue_.pop_front();
    StoreWriteJob job = std::move(*slot->waiting);
    slot->waiting.reset();
    slot->writing = true;
    ++writing_;
    // The marks above are set before unlocking; otherwise a waiter would see an empty queue and
    // return while the file is still being written.
    lock.unlock();
    FileWrite result = writeStoreJob(job);
    lock.lock();
    slot->writing = false;
    --writing_;
    slot->landed.push_back({job.generation, std::move(result)});
    done_.notify_all();
  }
}

}  // namespace keyhole

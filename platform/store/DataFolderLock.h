#pragma once
// Holds the data folder for one running copy of the game, so that two copies never write one
// folder's stores at once: an exclusive lock on "<folder>/keyhole.lock", kept while the object
// lives and released by the kernel when the process ends, however it ends (a kill -9 included).
// main() owns it for the whole run, from before the stores open until after they are flushed.

#include <filesystem>
#include <string>

namespace keyhole {

class DataFolderLock {
 public:
  enum class State {
    Held,      // this copy holds the folder
    Busy,      // another copy holds it: nothing in the folder was touched
    Failed,    // the folder cannot be made or opened (see `why`)
    Unlocked,  // the folder is usable but its file system takes no locks (see `why`)
  };

  static constexpr const char* kFileName = "keyhole.lock";

  // Makes the folder when it is missing, then takes the lock without waiting. Held: the store temp
  // files that a killed copy left behind are removed.
  static DataFolderLock acquire(const std::filesystem::path& folder);

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();  // releases the lock

  State state() const { return state_; }
  bool held() const { return state_ == State::Held; }
  // For Busy, Failed and Unlocked: one line that names the folder.
  const std::string& why() const { return why_; }

 private:
  DataFolderLock() = default;
  void release();

  int fd_ = -1;
  State state_ = State::Failed;
  std::string why_;
};

}  // namespace keyhole

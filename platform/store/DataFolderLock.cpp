/*
 * Keeps two copies of the game from using one data folder at once, by holding an exclusive flock
 * on a file inside it. acquire makes the folder if needed, opens and checks the lock file, takes
 * the lock without waiting, then writes its process number and clears leftover temporary files.
 * The outcome is a state plus a message in why_, not an exception for a failed system call. The
 * descriptor is the lock: moving the object hands it over and release closes it.
 */
#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>

#include "platform/store/StoreDisk.h"

namespace keyhole {
namespace {

// The holder's process number, for the message a second copy prints; "" when unknown.
std::string holderOf(int fd) {
  // Reads at most 31 bytes, leaving the last one zero. The result is "" if the holder has not
  // written its number yet.
  char buffer[32] = {};
  ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
  if (n <= 0) return "";
  std::string pid;
  for (ssize_t i = 0; i < n && buffer[i] >= '0' && buffer[i] <= '9'; ++i) pid += buffer[i];
  return pid;
}

}  // namespace

DataFolderLock DataFolderLock::acquire(const std::filesystem::path& folder) {
  DataFolderLock lock;
  const std::string shown = folder.string();
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
      lock.why_ = "cannot use the data folder " + shown + (ec ? ": " + ec.message() : ": not a folder");
      return lock;
    }
  }
  const std::filesystem::path file = folder / kFileName;
  // Close-on-exec keeps a started program from inheriting the descriptor and with it the lock. A
  // symbolic link in the file's place is refused, and a pipe there cannot make open wait.
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd;
  do {
    // The file is not truncated here: it may belong to a running copy whose number is still to be
    // read.
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | flags, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) {
    // A folder we may not write: the lock still holds on a read-only descriptor, and where there
    // is no lock file to take, no copy can save there anyway.
    const int e = errno;
    do {
      fd = ::open(file.c_str(), O_RDONLY | flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      // The message uses the error saved from the first open, because the second attempt has
      // overwritten errno.
      lock.state_ = State::Unlocked;
      lock.why_ = "the data folder " + shown + " cannot be locked (" + std::strerror(e) + ")";
      return lock;
    }
  }
  if (fd < 0) {
    lock.why_ = "cannot open " + file.string() + ": " + std::strerror(errno);
    return lock;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    lock.why_ = "cannot use the data folder " + shown + ": " + kFileName + " is not a regular file";
    return lock;
  }
  int taken;
  do {
    taken = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (taken != 0 && errno == EINTR);
  if (taken != 0) {
    // Saved at once, since the calls below may change errno.
    const int e = errno;
    if (e == EWOULDBLOCK) {
      const std::string pid = holderOf(fd);
      ::close(fd);
      lock.state_ = State::Busy;
      lock.why_ = "the data folder " + shown + " is in use by another copy of the game" +
                  (pid.empty() ? std::string() : " (process " + pid + ")");
      return lock;
    }
    // A file system without locks: the game still runs, and says what it cannot promise.
    ::close(fd);
    lock.state_ = State::Unlocked;
    lock.why_ = "the data folder " + shown + " cannot be locked (" + std::strerror(e) +
                "): a second copy of the game on it could overwrite its saves";
    return lock;
  }
  lock.fd_ = fd;
  lock.state_ = State::Held;
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Done only once the lock is held, so a live holder's number is never erased. On a read-only
  // descriptor ftruncate fails and the write is skipped; the lock holds all the same.
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
  // Must come after the lock is taken, or it could delete files another copy is still writing.
  removeLeftoverTemps(folder);
  return lock;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(other.fd_), state_(other.state_), why_(std::move(other.why_)) {
  // Without this the moved-from object's destructor would close the descriptor and drop the lock
  // the new owner relies on.
  other.fd_ = -1;
  other.state_ = State::Failed;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  // Moving an object onto itself must not reach release, which would give up its own lock.
  if (this != &other) {
    release();
    fd_ = other.fd_;
    state_ = other.state_;
    why_ = std::move(other.why_);
    other.fd_ = -1;
    other.state_ = State::Failed;
  }
  return *this;
}

DataFolderLock::~DataFolderLock() { release(); }

void DataFolderLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing the only descriptor drops the lock
  // Marks the descriptor as gone, so a second call, such as the destructor's, does not close a
  // number that may since have been reused.
  fd_ = -1;
}

}  // namespace keyhole

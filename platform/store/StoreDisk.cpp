/*
 * Does the disk work of a store with POSIX calls: reads a file whole within the size limit,
 * replaces one through a temp file and a rename, renames a damaged one out of the way and clears
 * abandoned temp files. The write and the move aside both end by syncing the folder, because a
 * rename is only sure to outlast a power cut once its folder is synced. tempPathFor() and
 * isStoreTemp() must agree on the form of the name, or leftovers would stay.
 */
#include "platform/store/StoreDisk.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <sys/stat.h>

#include "platform/store/StoreFile.h"

namespace keyhole {
namespace {

std::string errnoText(int e) { return std::strerror(e); }

// An empty `dir`, as parent_path() gives for a bare file name, means the current folder. A null
// errOut makes the sync best effort.
void syncFolder(const std::filesystem::path& dir, int* errOut) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (errOut) *errOut = errno;
    return;
  }
  if (::fsync(fd) != 0 && errOut) *errOut = errno;
  ::close(fd);
}

// lstat sees a dangling symlink too, and an error other than ENOENT counts as taken, so in doubt
// moveAside() tries another name rather than replace something.
bool somethingAt(const std::filesystem::path& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0 || errno != ENOENT;
}

std::string tooLarge(std::uint64_t size) {
  return std::to_string(size) + " bytes, larger than the " + std::to_string(kStoreMaxFileBytes >> 20) +
         " MiB a store may hold";
}

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%S", &tm);
  return buf;
}

}  // namespace

FileRead readWholeFile(const std::filesystem::path& path) {
  FileRead r;
  int fd;
  do {
    // Non-blocking so that a FIFO in the store's place cannot hang the open.
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENOENT) {
      r.status = ReadStatus::Missing;
    } else {
      r.status = ReadStatus::Unreadable;
      r.error = "cannot open: " + errnoText(errno);
    }
    return r;
  }
  // Asked of the open descriptor, not the path, so the file checked is the file read even if the
  // path is replaced in between.
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    r.status = ReadStatus::Unreadable;
    r.error = "cannot stat: " + errnoText(errno);
  } else if (!S_ISREG(st.st_mode)) {
    r.status = ReadStatus::Unreadable;
    r.error = S_ISDIR(st.st_mode) ? "a folder is in its place" : "not a regular file";
  } else if (static_cast<std::uint64_t>(st.st_size) > kStoreMaxFileBytes) {
    // Refused by its size, before a byte is read: a huge (or sparse) file costs nothing.
    r.status = ReadStatus::Unreadable;
    r.error = tooLarge(static_cast<std::uint64_t>(st.st_size));
  } else {
    r.status = ReadStatus::Ok;
    char buf[65536];
    while (true) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r.status = ReadStatus::Unreadable;
        r.error = "read failed: " + errnoText(errno);
        r.bytes.clear();
        break;
      }
      if (n == 0) break;
      r.bytes.append(buf, static_cast<std::size_t>(n));
      if (r.bytes.size() > kStoreMaxFileBytes) {  // it grew while being read
        r.status = ReadStatus::Unreadable;
        r.error = tooLarge(r.bytes.size());
        r.bytes.clear();
        break;
      }
    }
  }
  ::close(fd);
  return r;
}

std::filesystem::path tempPathFor(const std::filesystem::path& target) {
  std::filesystem::path t = target;
  // += extends the file name where / would add a path component: park.store becomes
  // park.store.tmp-4211 in process 4211. It stays in the same folder because rename() cannot cross
  // file systems.
  t += ".tmp-" + std::to_string(::getpid());
  return t;
}

bool isStoreTemp(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  constexpr std::string_view kMark = ".store.tmp";
  // park.store.tmp-4211 leaves "-4211" and park.store.tmp leaves nothing, so both match;
  // park.store.tmp- and park.store.tmp-12a do not. A bare .store.tmp has no store name in front
  // and is refused.
  const std::size_t at = name.rfind(kMark);
  if (at == std::string::npos || at == 0) return false;
  const std::string_view rest = std::string_view(name).substr(at + kMark.size());
  if (rest.empty()) return true;  // the name every copy once shared
  if (rest.size() < 2 || rest[0] != '-') return false;
  return std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::size_t removeLeftoverTemps(const std::filesystem::path& folder) {
  std::size_t removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // is_regular_file() follows symlinks, so is_symlink() is needed to skip a link to a regular
    // file.
    if (!isStoreTemp(it->path()) || !it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

FileWrite writeFileAtomically(const std::filesystem::path& target, std::string_view bytes, WriteFault fault) {
  FileWrite w;
  const std::filesystem::path temp = tempPathFor(target);
  auto failed = [&](const char* what, int e, bool removeTemp) {
    if (removeTemp) ::unlink(temp.c_str());
    w.ok = false;
    w.error = std::string(what) + " " + temp.filename().string() + ": " + errnoText(e);
    return w;
  };

  int fd = -1;
  if (fault == WriteFault::CreateTemp) {
    errno = ENOSPC;
  } else {
    do {
      // O_TRUNC reuses a temp file left by an earlier process with the same pid, and O_NOFOLLOW
      // refuses a symlink at that name.
      fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
  }
  if (fd < 0) return failed("cannot create", errno, false);

  std::size_t done = 0;
  // With WriteFault::Write and 100 bytes, 50 are really written before ENOSPC is simulated, which
  // leaves a partial temp file to remove.
  const std::size_t stopAt = fault == WriteFault::Write ? bytes.size() / 2 : bytes.size();
  while (done < bytes.size()) {
    if (done >= stopAt) {
      errno = ENOSPC;
      int e = errno;
      ::close(fd);
      return failed("cannot write", e, true);
    }
    ssize_t n = ::write(fd, bytes.data() + done, std::min(bytes.size(), stopAt) - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // errno is saved before close(), which may change it; a write of zero bytes becomes EIO
      // rather than looping for ever.
      int e = n < 0 ? errno : EIO;
      ::close(fd);
      return failed("cannot write", e, true);
    }
    done += static_cast<std::size_t>(n);
  }
  if (fault == WriteFault::Sync) {
    ::close(fd);
    return failed("cannot sync", EIO, true);
  }
  // The data must be on disk before the rename, or a power cut could leave the store's name on an
  // empty or partial file.
  if (::fsync(fd) != 0) {
    int e = errno;
    ::close(fd);
    return failed("cannot sync", e, true);
  }
  if (::close(fd) != 0) return failed("cannot close", errno, true);

  if (fault == WriteFault::Rename) return failed("cannot rename", EIO, true);
  if (::rename(temp.c_str(), target.c_str()) != 0) return failed("cannot rename", errno, true);

  int dirErr = 0;
  if (fault == WriteFault::SyncFolder) dirErr = EIO;
  else syncFolder(target.parent_path(), &dirErr);
  if (dirErr != 0) {
    // The new file is in place but may not outlast a power cut: say so rather than claim success.
    w.ok = false;
    w.error = "written, but the folder could not be synced: " + errnoText(dirErr);
    return w;
  }
  w.ok = true;
  return w;
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& target, std::string& error) {
  const std::string base = target.filename().string() + ".bad-" + utcStamp();
  std::filesystem::path aside = target.parent_path() / base;
  // rename() would replace an existing file, so a free name is looked for first: the plain one,
  // then -2 up to -1000.
  for (int n = 2; somethingAt(aside); ++n) {
    if (n > 1000) {
      error = "no free name to move it aside";
      return std::nullopt;
    }
    aside = target.parent_path() / (base + "-" + std::to_string(n));
  }
  if (::rename(target.c_str(), aside.c_str()) != 0) {
    error = "cannot move it aside: " + errnoText(errno);
    return std::nullopt;
  }
  // Best effort: the file has already moved, so a failed sync is not reported.
  syncFolder(target.parent_path(), nullptr);
  return aside;
}

}  // namespace keyhole

/*
 * Reads a whole regular file into a string, up to a limit the caller sets, or returns nullopt and
 * stores the reason if asked. The size is checked twice, first from fstat and again as chunks
 * arrive. The Fd object closes the descriptor on every return path.
 */
#include "platform/core/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace keyhole {
namespace {

std::string sizeText(std::size_t bytes) {
  // Uses the largest unit that divides evenly: 2097152 gives "2 MiB", but 1536 gives "1536 bytes".
  if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

const char* notRegular(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a pipe, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
  return "not a regular file";
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    // A failed open leaves a negative value, which must not be closed.
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<std::string> readTextFile(const std::string& path, std::size_t maxBytes, std::string* why) {
  auto fail = [why](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // open() stops at the first NUL, so it would act on a shorter path than the caller passed.
  if (path.find('\0') != std::string::npos) return fail("the path holds a NUL character");
  // Non-blocking, so that opening a FIFO with no writer returns at once; fstat then refuses it.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return fail(std::strerror(errno));
  struct stat st {};
  // Asks about the open descriptor, not the path, so the answer holds for the file being read even
  // if the path is replaced.
  if (::fstat(fd.get(), &st) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail(notRegular(st.st_mode));
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
    return fail("larger than the " + sizeText(maxBytes) + " such a file may hold");
  }
  std::string text;
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  while (true) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      // A signal interrupted the read before any data came, so it is tried again.
      if (errno == EINTR) continue;
      return fail(std::strerror(errno));
    }
    // End of file; an empty file gives an empty string, not nullopt.
    if (n == 0) break;
    // The file may grow while it is read: the cap holds for what is read, not only what fstat saw.
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
      return fail("larger than the " + sizeText(maxBytes) + " such a file may hold");
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace keyhole

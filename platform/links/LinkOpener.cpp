/*
 * Screens a link, then hands it on without waiting for the browser. open() applies
 * isOpenableLink() and passes what survives to the subclass's launch(), which either spawns
 * xdg-open or just records the link. Spawned launchers stay in children_ until reap() or
 * waitForChildren() collects their exit status, so a launcher's failure is logged after open() has
 * already returned true.
 */
#include "platform/links/LinkOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sys/wait.h>

#include "platform/core/Log.h"

extern char** environ;

namespace keyhole {
namespace {

constexpr std::size_t kMaxLinkLength = 8192;

bool startsWithNoCase(const std::string& s, const char* prefix) {
  std::size_t n = std::strlen(prefix);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool isOpenableLink(const std::string& url) {
  if (url.empty() || url.size() > kMaxLinkLength) return false;
  // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and count as control
  // characters.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;  // control characters and spaces
  }
  std::size_t rest;
  if (startsWithNoCase(url, "http://")) {
    rest = 7;
  } else if (startsWithNoCase(url, "https://")) {
    rest = 8;
  } else {
    return false;
  }
  // A host must follow the scheme.
  if (rest >= url.size()) return false;
  char first = url[rest];
  return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
}

bool LinkOpener::open(const std::string& url) {
  if (!isOpenableLink(url)) {
    std::string shown;
    for (unsigned char c : url.substr(0, 200)) shown += (c < 0x20 || c == 0x7f) ? '?' : char(c);
    log::warn("links: refused to open \"" + shown + "\": only http and https links are opened");
    return false;
  }
  return launch(url);
}

// Collects what has finished but does not wait: a launcher still running carries on by itself.
SystemLinkOpener::~SystemLinkOpener() { reap(); }

namespace {

// Why the launcher gave up, from its exit status (the values xdg-open documents).
std::string launcherFailure(int status) {
  // An exit status means something only for a process that exited, so death by signal is ruled out
  // first.
  if (WIFSIGNALED(status)) return "xdg-open was stopped by signal " + std::to_string(WTERMSIG(status));
  switch (WEXITSTATUS(status)) {
    case 3:
      return "no program to open links was found (install a web browser)";
    case 4:
      return "the browser could not open it";
    default:
      return "xdg-open exited with status " + std::to_string(WEXITSTATUS(status));
  }
}

// One line for a launcher that did not open its link; nothing for one that did.
void reportFailure(const std::string& url, int status) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  log::warn("links: cannot open \"" + url.substr(0, 200) + "\": " + launcherFailure(status));
}

}  // namespace

void SystemLinkOpener::reap() {
  std::vector<Launch> running;
  for (Launch& launch : children_) {
    int status = 0;
    // WNOHANG gives 0 while the launcher still runs, and only those entries are kept. An entry
    // whose wait fails is dropped without a report.
    pid_t r = ::waitpid(launch.pid, &status, WNOHANG);
    if (r == 0) {
      running.push_back(std::move(launch));
    } else if (r == launch.pid) {
      reportFailure(launch.url, status);
    }
  }
  children_.swap(running);
}

void SystemLinkOpener::waitForChildren() {
  for (const Launch& launch : children_) {
    int status = 0;
    pid_t r;
    // A signal arriving during the blocking wait ends it with EINTR, which says nothing about the
    // child, so the wait is repeated.
    while ((r = ::waitpid(launch.pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (r == launch.pid) reportFailure(launch.url, status);
  }
  children_.clear();
}

bool SystemLinkOpener::launch(const std::string& url) {
  reap();
  std::string program = "xdg-open";
  std::string argument = url;
  // The argument vector wants writable char pointers, hence the local string copies; the list must
  // end in a null pointer.
  char* argv[] = {program.data(), argument.data(), nullptr};

  // The child starts with default signal handling and no blocked signals, whatever the game set,
  // and writes nothing to the game's terminal: a failure is reported by reap() in one line.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, program.c_str(), &files, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attr);
  // posix_spawnp returns the error number itself, so rc, not errno, goes to strerror.
  if (rc != 0) {
    log::warn("links: cannot start " + program + ": " + std::strerror(rc) +
              (rc == ENOENT ? " (install the package xdg-utils)" : ""));
    return false;
  }
  children_.push_back({pid, url});
  return true;
}

bool RecordingLinkOpener::launch(const std::string& url) {
  opened_.push_back(url);
  return true;
}

}  // namespace keyhole

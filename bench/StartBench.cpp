// Cold start in a window: the game from exec to its first presented frame (the line "first frame"
// on its stdout), against the floor, a bare SDL2 program that opens a window and presents one
// frame (built beside it), timed the same way. The
// two start in turns, several times each; the medians give `vs_floor`. Resident memory (peak) of
// both, and of the game with level 1 loaded and running for a second, in MiB. Without a display
// it starts a virtual one (Xvfb) when installed; with neither it skips.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {

const char* kGame = KEYHOLE_BINARY_DIR "/keyhole";
const char* kFloor = KEYHOLE_BINARY_DIR "/bench/keyhole_start_floor";
constexpr int kRuns = 5;

// A virtual display this program started; stopped when the program ends.
class VirtualDisplay {
 public:
  ~VirtualDisplay() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // The display to use ("" with `why` set when there is none).
  std::string get(std::string& why) {
    if (const char* d = std::getenv("DISPLAY"); d && *d) return d;
    if (!display_.empty() || tried_) {
      why = why_;
      return display_;
    }
    tried_ = true;
    display_ = start();
    why = why_;
    return display_;
  }

 private:
  std::string start() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return fail("pipe failed");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], 3);  // -displayfd writes the display number here once it is ready
      int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) {
        ::dup2(null, 1);
        ::dup2(null, 2);
      }
      ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 10000) > 0) {
      char c;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
      if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
      }
      pid_ = -1;
      return fail("no DISPLAY, and no virtual display could be started (install xvfb)");
    }
    return ":" + number;
  }
  std::string fail(const std::string& why) {
    why_ = why;
    return "";
  }

  pid_t pid_ = -1;
  bool tried_ = false;
  std::string display_;
  std::string why_;
};

VirtualDisplay& display() {
  static VirtualDisplay d;
  return d;
}

struct Run {
  bool ok = false;
  double ms = 0;
  double rssMiB = 0;  // peak resident memory
};

// Starts `argv` with DISPLAY set and waits (10 s at most) for it to end.
Run runOnce(const std::string& shownOn, std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return {};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("DISPLAY", shownOn.c_str(), 1);
    ::dup2(out[1], 1);
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, 2);  // sound drivers' complaints about a machine without sound
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  Run r;
  if (pid < 0) {
    ::close(out[0]);
    return r;
  }
  // The first line on stdout is the first presented frame.
  std::optional<std::chrono::steady_clock::time_point> shown;
  {
    pollfd p{out[0], POLLIN, 0};
    std::string line;
    while (!shown && ::poll(&p, 1, 10000) > 0) {
      char c;
      if (::read(out[0], &c, 1) != 1) break;
      if (c == '\n') shown = std::chrono::steady_clock::now();
    }
  }
  ::close(out[0]);
  int status = 0;
  rusage usage{};
  const auto deadline = start + std::chrono::seconds(10);
  while (true) {
    pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::wait4(pid, &status, 0, &usage);
      return r;
    }
    ::usleep(200);
  }
  r.ms = shown ? std::chrono::duration<double, std::milli>(*shown - start).count() : 0;
  r.rssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  r.ok = shown && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_ColdStartAgainstBareSdl(benchmark::State& state) {
  std::string why;
  const std::string shownOn = display().get(why);
  if (shownOn.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  char dataPattern[] = "/tmp/keyhole-start-XXXXXX";
  if (!::mkdtemp(dataPattern)) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const std::string data = dataPattern;
  const std::vector<std::string> game = {kGame, "--data-dir", data, "--quit-after-frames", "0"};
  const std::vector<std::string> floor = {kFloor};
  std::vector<double> gameMs, floorMs, gameRss, floorRss;
  std::string failed;
  for (auto _ : state) {
    runOnce(shownOn, floor);  // a first start of each warms the file cache
    runOnce(shownOn, game);
    for (int i = 0; i < kRuns && failed.empty(); ++i) {
      Run f = runOnce(shownOn, floor);
      Run g = runOnce(shownOn, game);
      if (!f.ok) failed = "the bare SDL2 program did not show its frame";
      if (!g.ok) failed = "the game did not show its first frame";
      floorMs.push_back(f.ms);
      gameMs.push_back(g.ms);
      floorRss.push_back(f.rssMiB);
      gameRss.push_back(g.rssMiB);
    }
  }
  // Level 1 loaded and running for a second: what a window holds in play.
  Run level = runOnce(shownOn, {kGame, "--data-dir", data, "--level", "1", "--quit-after-frames", "24"});
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  if (!failed.empty() || !level.ok) {
    state.SkipWithError(failed.empty() ? "the game did not run level 1" : failed.c_str());
    return;
  }
  state.counters["floor_ms"] = median(floorMs);
  state.counters["game_ms"] = median(gameMs);
  state.counters["vs_floor"] = median(gameMs) / median(floorMs);
  state.counters["floor_rss_mib"] = median(floorRss);
  state.counters["game_rss_mib"] = median(gameRss);
  state.counters["level1_rss_mib"] = level.rssMiB;
  state.counters["level1_over_floor_mib"] = level.rssMiB - median(floorRss);
}
BENCHMARK(BM_ColdStartAgainstBareSdl)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

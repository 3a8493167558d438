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

#include "bench/BenchDisplay.h"

namespace {

using keyhole::bench::display;

const char* kGame = KEYHOLE_BINARY_DIR "/keyhole";
const char* kFloor = KEYHOLE_BINARY_DIR "/bench/keyhole_start_floor";
constexpr int kRuns = 5;
constexpr int kLongestRuns = 3;  // each start shows two seconds of frames

struct Run {
  bool ok = false;
  double ms = 0;
  double rssMiB = 0;               // peak resident memory
  std::vector<std::string> lines;  // what it wrote on stdout
};

// Starts `argv` with DISPLAY set and waits (10 s at most) for it to end.
Run runOnce(const std::string& shownOn, std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Run r;
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return r;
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
  if (pid < 0) {
    ::close(out[0]);
    return r;
  }
  // The first line on stdout is the first presented frame; the rest is read to the end, so the
  // game can still write (a closed pipe would end it).
  std::optional<std::chrono::steady_clock::time_point> shown;
  {
    pollfd p{out[0], POLLIN, 0};
    std::string line;
    char buffer[256];
    while (::poll(&p, 1, 10000) > 0) {
      ssize_t n = ::read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t i = 0; i < n; ++i) {
        if (buffer[i] != '\n') {
          line += buffer[i];
          continue;
        }
        if (!shown) shown = std::chrono::steady_clock::now();
        r.lines.push_back(line);
        line.clear();
      }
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

// The display the runs show on and a fresh data folder for them; false (the benchmark skipped,
// saying why) when either cannot be had.
bool windowRunSetUp(benchmark::State& state, const char* label, std::string& shownOn, std::string& data) {
  std::string why;
  shownOn = display().get(why);
  if (shownOn.empty()) {
    state.SkipWithError(why.c_str());
    return false;
  }
  std::string pattern = std::string("/tmp/keyhole-") + label + "-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    state.SkipWithError("mkdtemp failed");
    return false;
  }
  data = pattern;
  return true;
}

void BM_ColdStartAgainstBareSdl(benchmark::State& state) {
  std::string shownOn, data;
  if (!windowRunSetUp(state, "start", shownOn, data)) return;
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

namespace {

// The longest frame in the first two seconds of a window (48 ticks after the first frame): the
// sound device opening, the libraries loading late and the first captions must not make one wait.
// The game tells it in its line "longest frame MS ms"; the median of a few starts, as a share of a
// 60 Hz frame.
void BM_StartLongestFrame(benchmark::State& state) {
  std::string shownOn, data;
  if (!windowRunSetUp(state, "longest", shownOn, data)) return;
  std::vector<double> longest;
  std::string failed;
  for (auto _ : state) {
    for (int i = 0; i < kLongestRuns && failed.empty(); ++i) {
      Run g = runOnce(shownOn, {kGame, "--data-dir", data, "--quit-after-frames", "48"});
      double ms = -1;
      for (const std::string& line : g.lines)
        if (line.rfind("longest frame ", 0) == 0) ms = std::atof(line.c_str() + 14);
      if (!g.ok || ms < 0) failed = "the game did not report its longest frame";
      longest.push_back(ms);
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  if (!failed.empty()) {
    state.SkipWithError(failed.c_str());
    return;
  }
  std::sort(longest.begin(), longest.end());
  state.counters["max_share"] = median(longest) / (1000.0 / 60.0);
  state.counters["max_ms_median"] = median(longest);
  state.counters["max_ms_worst"] = longest.back();
}
BENCHMARK(BM_StartLongestFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

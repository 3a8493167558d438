// Hostile and damaged inputs handed to the real executable: each must end with the right status
// and one clean line, within a time and memory limit, so that a hang or a runaway allocation fails
// the test instead of the CI run.

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KEYHOLE_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEYHOLE_TEST_ASAN 1
#endif
#endif

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kSecondsPerRun = 30;
constexpr rlim_t kAddressSpace = rlim_t(4) << 30;  // 4 GiB: far above a normal run

struct ChildRun {
  int status = -1;  // exit status, or 128 + signal
  bool timedOut = false;
  std::string out, err;
};

// Runs the game with `args`, killed after kSecondsPerRun; its address space is capped (under
// AddressSanitizer, whose shadow memory needs a huge address space, its allocator is capped instead).
ChildRun runKeyhole(const std::vector<std::string>& args) {
  std::vector<std::string> argvText{KEYHOLE_EXE};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) {
    if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) envText.emplace_back(*e);
  }
  const char* asan = std::getenv("ASAN_OPTIONS");
  envText.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "malloc_limit_mb=2048");
  std::vector<char*> envp;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  int outPipe[2], errPipe[2];
  if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
#ifndef KEYHOLE_TEST_ASAN
    rlimit limit{kAddressSpace, kAddressSpace};
    ::setrlimit(RLIMIT_AS, &limit);
#endif
    ::dup2(outPipe[1], 1);
    ::dup2(errPipe[1], 2);
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  ChildRun run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSecondsPerRun);
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open = 2;
  while (open > 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.timedOut = true;
      ::kill(pid, SIGKILL);
      break;
    }
    int ready = ::poll(fds, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0 && sinks[i]->size() < (1u << 20)) sinks[i]->append(buffer, static_cast<std::size_t>(n));
      if (n <= 0) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (auto& f : fds) {
    if (f.fd >= 0) ::close(f.fd);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

class HostileInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("keyhole-hostile-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ifstream in(std::string(KEYHOLE_SOURCE_DIR) + "/assets/settings.json");
    shipped_ = json::parse(in);
    script_ = write("ok.play", "wait 0\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(path(name), std::ios::binary) << text;
    return path(name);
  }
  std::string settingsWith(const std::string& name, const std::string& key, const json& value) const {
    json doc = shipped_;
    doc[key] = value;
    return write(name, doc.dump());
  }
  std::string fifo(const std::string& name) const {
    ::mkfifo(path(name).c_str(), 0600);
    return path(name);
  }

  fs::path dir_;
  json shipped_;
  std::string script_;
};

TEST_F(HostileInputTest, EachEndsWithItsStatusAndOneCleanLine) {
  const std::string data = path("data");
  std::string overflow = shipped_.dump();
  overflow.replace(overflow.find("\"packageSizeCap\":") + 17, 0, "1e999");
  const std::string longLink = "https://example.com/" + std::string(30000, 'a');
  std::string binary = "\x01\x02tap \x1b[31mred\r\nwait\x7f 5\n";
  binary += std::string(1, '\0') + "\xff\xfe";

  struct Case {
    std::string what;
    std::vector<std::string> args;
    int status;
    std::string line;  // what the one line on stderr holds
  };
  const std::string settings = "--settings";
  const std::vector<Case> cases = {
      {"a 30,000-character link",
       {settings, settingsWith("long.json", "rateUsLink", longLink)},
       2,
       "long.json: setting 'rateUsLink': expected at most 4096 characters, found 30020"},
      {"a 30,000-character extension",
       {settings, settingsWith("ext.json", "packageExtension", "." + std::string(30000, 'k'))},
       2,
       "ext.json: setting 'packageExtension': expected at most 64 characters, found 30001"},
      {"a 30,000-character advert unit",
       {settings,
        settingsWith("unit.json", "rewardedVideoUnit", std::string(30000, 'a') + "-1234567890123456/1234567890")},
       2,
       "unit.json: setting 'rewardedVideoUnit': expected at most 64 characters"},
      {"settings from a FIFO",
       {settings, fifo("settings.fifo")},
       2,
       "settings.fifo: cannot read the settings file: a pipe, not a file"},
      {"settings from /dev/zero",
       {settings, "/dev/zero"},
       2,
       "/dev/zero: cannot read the settings file: a device, not a file"},
      {"settings that are a folder",
       {settings, dir_.string()},
       2,
       ": cannot read the settings file: a folder, not a file"},
      {"settings larger than the cap",
       {settings, write("big.json", std::string((1u << 20) + 1, ' '))},
       2,
       "big.json: cannot read the settings file: larger than the 1 MiB such a file may hold"},
      {"a number too large for a double",
       {settings, write("overflow.json", overflow)},
       2,
       "overflow.json: not usable JSON: [json.exception.out_of_range.406] number overflow"},
      {"a scene from a FIFO",
       {"--shell-scene", fifo("scene.fifo")},
       2,
       "scene.fifo: cannot read the scene file: a pipe, not a file"},
      {"a scene from /dev/zero",
       {"--shell-scene", "/dev/zero"},
       2,
       "/dev/zero: cannot read the scene file: a device, not a file"},
      {"a scene with a stage 1e308 wide",
       {"--shell-scene",
        write("wide.json",
              R"({ "stage": { "width": 1e308, "height": 480, "fps": 24 }, "symbols": { "A": {} }, "root": "A" })")},
       2,
       "wide.json: stage: width and height must be from 1 to 8192"},
      {"a scene that is a folder",
       {"--shell-scene", dir_.string()},
       2,
       ": cannot read the scene file: a folder, not a file"},
      {"a play script from a FIFO",
       {"--play", fifo("script.fifo")},
       1,
       "script.fifo: cannot read the play script: a pipe, not a file"},
      {"a play script from /dev/zero",
       {"--play", "/dev/zero"},
       1,
       "/dev/zero: cannot read the play script: a device, not a file"},
      {"a play script that is a folder",
       {"--play", dir_.string()},
       1,
       ": cannot read the play script: a folder, not a file"},
      {"a play script larger than the cap",
       {"--play", write("big.play", std::string((1u << 20) + 1, '\n'))},
       1,
       "big.play: cannot read the play script: larger than the 1 MiB such a file may hold"},
      {"a binary play script",
       {"--play", write("binary.play", binary)},
       1,
       "binary.play:1: \\x01\\x02tap \\x1b[31mred: unknown command \"\\x01\\x02tap\""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    if (std::find(args.begin(), args.end(), "--play") == args.end()) args.insert(args.end(), {"--play", script_});
    args.insert(args.end(), {"--data-dir", data});
    ChildRun run = runKeyhole(args);
    EXPECT_FALSE(run.timedOut) << c.what << ": still running after " << kSecondsPerRun << " s";
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.line), std::string::npos) << c.what << ": " << run.err;
    ASSERT_FALSE(run.err.empty()) << c.what;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.what << ": not one line: " << run.err;
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << c.what;
  }
}

// A damaged store in a data folder whose name holds a newline: the warning naming it stays one
// line, the store starts empty and the run goes on.
TEST_F(HostileInputTest, AStoreWarningIsOneLineWhateverThePathHolds) {
  const fs::path data = dir_ / "odd\nfolder";
  fs::create_directories(data);
  std::ofstream(data / "park.store", std::ios::binary) << "garbage\n\x01";
  ChildRun run = runKeyhole({"--play", script_, "--data-dir", data.string()});
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("warning: store park: cannot read "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("odd\\nfolder"), std::string::npos) << run.err;
  ASSERT_FALSE(run.err.empty());
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "not one line: " << run.err;
}

}  // namespace

// Hostile and damaged inputs handed to the real executable: each must end with the right status
// and one clean line, within a time and memory limit, so that a hang or a runaway allocation fails
// the test instead of the CI run.

#include <fcntl.h>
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
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro, Clang through __has_feature. The Clang test is
// nested because a preprocessor without __has_feature could not parse the call on the same line as
// the defined check.
#define KEYHOLE_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEYHOLE_TEST_ASAN 1
#endif
#endif

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Limits each child run and also how long heldBy waits for the lock file.
constexpr int kSecondsPerRun = 30;
constexpr rlim_t kAddressSpace = rlim_t(4) << 30;  // 4 GiB: far above a normal run

// What a finished child left behind. The defaults are also the result when no pipe could be made;
// a real exit status is never -1, so the status checks then fail.
struct ChildRun {
  int status = -1;  // exit status, or 128 + signal
  bool timedOut = false;
  std::string out, err;
  pid_t pid = 0;
  long peakKiB = 0;  // the most resident memory it had
  double seconds = 0;
};

// Runs `exe` with `args`, killed after kSecondsPerRun; its address space is capped (under
// AddressSanitizer, whose shadow memory needs a huge address space, its allocator is capped instead).
ChildRun runProgram(const std::string& exe, const std::vector<std::string>& args) {
  std::vector<std::string> argvText{exe};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into argvText, so it must be complete before they are taken and must not
  // change afterwards. Arguments and environment are both prepared before fork, which leaves the
  // child nothing to allocate before execve.
  for (auto& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) {
    // Drops the inherited ASAN_OPTIONS so that the child does not get two entries of that name;
    // the next lines rebuild it with the memory cap at the end. An inherited "a=1" becomes
    // "a=1:malloc_limit_mb=2048".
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
    // Set in the child, so the limit carries over through execve but does not touch the test
    // process.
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
  // The parent has closed its copies of the write ends above; as long as it held one, the pipes
  // would never report end of file and the loop below would run into the time limit.
  ChildRun run;
  run.pid = pid;
  const auto started = std::chrono::steady_clock::now();
  const auto deadline = started + std::chrono::seconds(kSecondsPerRun);
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  // Counts the pipes still being read. The loop normally ends when both have reached end of file,
  // and early on the time limit or a failed poll.
  int open = 2;
  while (open > 0) {
    // Worked out afresh on every turn, so a child that keeps printing a little cannot stretch its
    // time.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.timedOut = true;
      ::kill(pid, SIGKILL);
      break;
    }
    int ready = ::poll(fds, 2, static_cast<int>(left.count()));
    // A signal that interrupts poll is no failure; the next turn waits for the time that remains.
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    for (int i = 0; i < 2; ++i) {
      // POLLHUP counts as readable because a pipe closed without more data may report nothing
      // else; it still needs the read that finds the end of file. A closed slot has fd -1, which
      // poll skips.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      // Beyond about 1 MiB the output is still read but thrown away. Leaving it in the pipe would
      // block the child on its next write and turn a flood of output into a time-out.
      if (n > 0 && sinks[i]->size() < (1u << 20)) sinks[i]->append(buffer, static_cast<std::size_t>(n));
      if (n <= 0) {
        ::close(fds[i].fd);
        // Marks the slot as done for poll and for the clean-up loop after this one, which would
        // otherwise close the same number twice.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (auto& f : fds) {
    if (f.fd >= 0) ::close(f.fd);
  }
  // The child is reaped even after a time-out, so no zombie is left; wait4 is used because it also
  // returns the memory figures of just this child.
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  // An exit with 2 gives 2, and a death by SIGKILL, signal 9, gives 137. The value 127 is also
  // what the child returns when execve fails.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // Linux reports ru_maxrss in KiB.
  run.peakKiB = usage.ru_maxrss;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return run;
}

ChildRun runKeyhole(const std::vector<std::string>& args) { return runProgram(KEYHOLE_EXE, args); }

// Gives each test an empty scratch folder, a copy of the shipped settings to damage and a valid
// script. The process id in the folder's name keeps test programs running side by side apart.
class HostileInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("keyhole-hostile-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left when it ended before TearDown.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ifstream in(std::string(KEYHOLE_SOURCE_DIR) + "/assets/settings.json");
    // Starting from the shipped settings keeps every other key as shipped, so a refusal points at
    // the one key a case changes.
    shipped_ = json::parse(in);
    script_ = write("ok.play", "wait 0\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::string write(const std::string& name, const std::string& text) const {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before its path is handed out.
    std::ofstream(path(name), std::ios::binary) << text;
    return path(name);
  }
  std::string settingsWith(const std::string& name, const std::string& key, const json& value) const {
    json doc = shipped_;
    doc[key] = value;
    return write(name, doc.dump());
  }
  // Nothing ever opens the other end of this pipe, so a program that simply opened it for reading
  // would hang until the time limit.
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
  // Edited as text because a json value cannot hold such a number. The searched key with its
  // quotes and colon is 17 characters long, so 1e999 lands directly before the old value.
  overflow.replace(overflow.find("\"packageSizeCap\":") + 17, 0, "1e999");
  // The prefix has 20 characters, which makes the 30,020 in the expected message.
  const std::string longLink = "https://example.com/" + std::string(30000, 'a');
  // Mixes control bytes, a terminal colour sequence and a carriage return into the first line, so
  // that printing it unescaped would break the one-line check or colour the terminal.
  std::string binary = "\x01\x02tap \x1b[31mred\r\nwait\x7f 5\n";
  // The NUL is appended as a counted string, because inside the literal above it would end the
  // text early.
  binary += std::string(1, '\0') + "\xff\xfe";

  // One run of the game: the name used in failure messages, the arguments under test and what must
  // come out.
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
      {"a 900 KiB name in a play script",
       {"--play", write("long.play", "tap " + std::string(900 * 1024, 'a') + "\n")},
       1,
       "long.play:1: tap " + std::string(236, 'a') + "...[cut: 921604 bytes]: no instance named \"" +
           std::string(240, 'a') + "...[cut: 921600 bytes]\" on the stage"},
      {"bytes that are not UTF-8 in a play script",
       {"--play", write("latin1.play", "tap caf\xe9\x9b\n")},
       1,
       "latin1.play:1: tap caf\\xe9\\x9b: bad name \"caf\\xe9\\x9b\""},
      {"UTF-8 and a C1 control in a play script",
       {"--play", write("utf8.play", "tap caf\xc3\xa9\xc2\x9b\n")},
       1,
       "utf8.play:1: tap caf\xc3\xa9\\u009b: bad name \"caf\xc3\xa9\\u009b\""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // Cases that bring no script get the valid one, so that only the input under test can be
    // refused. The script also makes the run headless.
    if (std::find(args.begin(), args.end(), "--play") == args.end()) args.insert(args.end(), {"--play", script_});
    args.insert(args.end(), {"--data-dir", data});
    ChildRun run = runKeyhole(args);
    EXPECT_FALSE(run.timedOut) << c.what << ": still running after " << kSecondsPerRun << " s";
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.line), std::string::npos) << c.what << ": " << run.err;
    // Stops here on empty output, since size() - 1 below would wrap around.
    ASSERT_FALSE(run.err.empty()) << c.what;
    // The first newline must also be the last character, which proves exactly one complete line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.what << ": not one line: " << run.err;
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << c.what;
    EXPECT_LT(run.err.size(), 2048u) << c.what << ": quoted input is cut";
    // Dumping a json string throws when its bytes are not valid UTF-8, so it serves here as the
    // encoding check.
    EXPECT_NO_THROW((void)json(run.err).dump()) << c.what << ": bytes that are not UTF-8 reached the terminal";
  }
}

// A damaged store in a data folder whose name holds a newline: the warning naming it stays one
// line, the store starts empty and the run goes on.
TEST_F(HostileInputTest, AStoreWarningIsOneLineWhateverThePathHolds) {
  // The newline is a real character in the folder's name; the warning has to show it as a
  // backslash and an n, which the search for the escaped name below checks.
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

// A store file far over the cap (a sparse 2 GiB file) is refused by its size before a byte of it is
// read: the run costs no more memory than one on an empty folder, and the file is kept aside.
TEST_F(HostileInputTest, AStoreFarOverItsCapIsRefusedByItsSize) {
  const fs::path empty = dir_ / "empty";
  // Measures an ordinary run on the same machine, so that the memory and time limits below are
  // relative and do not depend on how fast or how large the build is.
  ChildRun baseline = runKeyhole({"--play", script_, "--data-dir", empty.string()});
  ASSERT_EQ(baseline.status, 0) << baseline.err;

  const fs::path data = dir_ / "huge";
  fs::create_directories(data);
  { std::ofstream(data / "park.store", std::ios::binary) << "keyhole-store 1\n"; }
  // Extends the file without writing the data. The wide type is needed because 2 << 30 does not
  // fit an int; the result, 2147483648, is the size quoted in the warning.
  fs::resize_file(data / "park.store", std::uintmax_t(2) << 30);
  ChildRun run = runKeyhole({"--play", script_, "--data-dir", data.string()});
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("warning: store park: cannot read "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("(2147483648 bytes, larger than the 64 MiB a store may hold); kept it as park.store.bad-"),
            std::string::npos)
      << run.err;
  // Allows 16 MiB above the ordinary run, far less than the 2 GiB that loading the file would add.
  EXPECT_LT(run.peakKiB, baseline.peakKiB + 16 * 1024)
      << "KiB at the peak; " << baseline.peakKiB << " without the file";
  EXPECT_LT(run.seconds, baseline.seconds + 1.0) << "s; " << baseline.seconds << " without the file";
  std::size_t aside = 0;
  for (const auto& entry : fs::directory_iterator(data)) {
    // Adds 1 only for a set-aside file that still has its full size, so the total of 1 below shows
    // both that there is one such file and that it was not shortened.
    if (entry.path().filename().string().rfind("park.store.bad-", 0) == 0) aside += entry.file_size() == (2u << 30);
  }
  EXPECT_EQ(aside, 1u) << "the file is kept aside as it was";
  EXPECT_LT(fs::file_size(data / "park.store"), 1u << 20) << "a fresh store in its place";
}

// The game started in the background on a script of hours of virtual time; the test kills it.
pid_t startLongRun(const std::string& script, const fs::path& data) {
  // Builds the arguments before fork, as runProgram does, but sets no limits and does not wait;
  // the caller has to kill and reap the process.
  std::vector<std::string> argvText{KEYHOLE_EXE, "--headless", "--play", script, "--data-dir", data.string()};
  std::vector<char*> argv;
  for (auto& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The output is discarded, because nobody reads it while the game runs and a full pipe would
    // block it.
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits until `pid` holds `data`: its number is in the lock file.
bool heldBy(const fs::path& data, pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSecondsPerRun);
  while (std::chrono::steady_clock::now() < deadline) {
    // Compares the whole content including the newline, so a half-written number does not pass:
    // with "123" in the file, process 1234 is not yet taken as the holder.
    if (contentOf(data / "keyhole.lock") == std::to_string(pid) + "\n") return true;
    ::usleep(10000);
  }
  return false;
}

// Two copies of the game on one data folder: the second says so in one line naming the folder and
// exits with status 1; once the first is killed (kill -9, no clean-up of its own) the next copy
// starts, and clears the temp files a killed copy leaves.
TEST_F(HostileInputTest, TwoCopiesNeverShareADataFolder) {
  const fs::path data = dir_ / "shared";
  std::string hours;
  // Long enough that the first copy is still running when it is killed; the WIFSIGNALED check
  // further down confirms it.
  for (int i = 0; i < 200; ++i) hours += "wait 3600000\n";
  const std::string longScript = write("hours.play", hours);

  const pid_t first = startLongRun(longScript, data);
  ASSERT_GT(first, 0);
  // Kills and reaps the first copy even when an ASSERT leaves the test early; otherwise it would
  // run on in a folder that TearDown removes.
  struct Reap {
    pid_t pid;
    ~Reap() {
      if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
      }
    }
  } reap{first};
  // The second copy may start only once the lock is held; earlier, it could win the folder itself.
  ASSERT_TRUE(heldBy(data, first)) << "the first copy never took the folder";

  ChildRun second = runKeyhole({"--play", script_, "--data-dir", data.string()});
  EXPECT_FALSE(second.timedOut);
  EXPECT_EQ(second.status, 1) << second.err;
  // Compares the complete output, so the process number must be the one of the first copy and
  // nothing else may be printed.
  EXPECT_EQ(second.err, "keyhole: the data folder " + data.string() +
                            " is in use by another copy of the game (process " + std::to_string(first) + ")\n");
  EXPECT_TRUE(second.out.empty()) << second.out;

  ::kill(first, SIGKILL);
  int status = 0;
  // Waiting until the process is really gone matters, because its lock is released only when its
  // files are closed at its end.
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  // Disarms the guard: the process is already reaped, and its number could by now belong to
  // another one.
  reap.pid = 0;
  ASSERT_TRUE(WIFSIGNALED(status)) << "the first copy ended by itself";
  // What a copy killed mid-write leaves, under its own name and the name every copy once shared.
  std::ofstream(data / ("park.store.tmp-" + std::to_string(first))) << "keyhole-store 1\n";
  std::ofstream(data / "escape3.store.tmp") << "half";

  ChildRun third = runKeyhole({"--play", script_, "--data-dir", data.string()});
  EXPECT_FALSE(third.timedOut);
  EXPECT_EQ(third.status, 0) << third.err;
  EXPECT_EQ(third.err.find("in use"), std::string::npos) << third.err;
  EXPECT_FALSE(fs::exists(data / ("park.store.tmp-" + std::to_string(first))));
  EXPECT_FALSE(fs::exists(data / "escape3.store.tmp"));
  // The lock file stays after the run with its last holder's number, so it can still be read once
  // the third copy has ended.
  EXPECT_EQ(contentOf(data / "keyhole.lock"), std::to_string(third.pid) + "\n") << "the third copy held the folder";
}

// A copy refused for a held folder touches nothing in it: the same files with the same bytes and
// times afterwards. (The test holds the folder itself, so nothing else writes there meanwhile.)
TEST_F(HostileInputTest, ACopyRefusedForAHeldFolderTouchesNothing) {
  const fs::path data = dir_ / "held";
  fs::create_directories(data);
  std::ofstream(data / "park.store", std::ios::binary) << "not even a store\n";
  std::ofstream(data / "escape2.store.tmp-77", std::ios::binary) << "a write under way";
  // O_CLOEXEC keeps this descriptor out of the game started below, so the lock is held by the test
  // alone.
  const int lock = ::open((data / "keyhole.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
  // Five bytes, the newline included. The number need not belong to a running process: the lock is
  // what refuses the folder, and the message only repeats the number from the file.
  ASSERT_EQ(::write(lock, "4242\n", 5), 5);

  // Records names, modification times and contents. The folder's own time is included because it
  // changes whenever an entry is added or removed, so even a temp file created and deleted again
  // would show.
  auto snapshot = [&] {
    std::vector<std::string> seen;
    struct stat folder {};
    ::stat(data.c_str(), &folder);
    seen.push_back(std::to_string(folder.st_mtim.tv_sec) + "." + std::to_string(folder.st_mtim.tv_nsec));
    for (const auto& entry : fs::directory_iterator(data)) {
      struct stat st {};
      ::lstat(entry.path().c_str(), &st);
      seen.push_back(entry.path().filename().string() + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                     std::to_string(st.st_mtim.tv_nsec) + " " + contentOf(entry.path()));
    }
    // The order in which a folder is listed is unspecified, so the lines are sorted before two
    // snapshots are compared.
    std::sort(seen.begin(), seen.end());
    return seen;
  };
  const auto before = snapshot();
  ChildRun run = runKeyhole({"--play", script_, "--data-dir", data.string()});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.err,
            "keyhole: the data folder " + data.string() + " is in use by another copy of the game (process 4242)\n");
  EXPECT_EQ(snapshot(), before);
  ::close(lock);
}

// The build's check of the caption table: the shipped table passes; one byte that is not UTF-8, a
// caption of 100,000 letters or a NUL in a caption stops it with the file, where and why.
TEST_F(HostileInputTest, TheBuildRefusesABrokenCaptionTable) {
  const std::string shipped = contentOf(std::string(KEYHOLE_SOURCE_DIR) + "/assets/languages.json");
  // Searched with its quotes, so `next` is the offset of the opening quote and the whole text is 6
  // characters long.
  const std::size_t next = shipped.find("\"Next\"");
  ASSERT_NE(next, std::string::npos);
  auto with = [&](const std::string& name, const std::string& caption) {
    std::string table = shipped;
    // Replaces the quotes too, so each caption passed in must bring its own.
    table.replace(next, 6, caption);
    return write(name, table);
  };
  std::string badByte = shipped;
  // Overwrites the letter N directly after the quote, which is why the expected message names
  // offset next + 1.
  badByte[next + 1] = '\xff';
  struct Case {
    std::string what;
    std::string file;
    std::string line;  // "" for a good table
  };
  // The offsets follow from the edits. In the NUL case the two letters before it fill bytes 0 and
  // 1, so it sits at byte 2. In the broken JSON the quoted word covers next to next + 5 and the
  // first comma next + 6, so the parser stumbles over the second one at next + 7.
  const std::vector<Case> cases = {
      {"the shipped table", std::string(KEYHOLE_SOURCE_DIR) + "/assets/languages.json", ""},
      {"one byte that is not UTF-8", write("badbyte.json", badByte),
       ": caption table: byte offset " + std::to_string(next + 1) + ": 0xff is not valid UTF-8"},
      {"a caption of 100,000 letters", with("long.json", "\"" + std::string(100000, 'N') + "\""),
       ": caption table: shell.LangNext.en has 100000 letters, more than the 400 a caption may hold"},
      {"a NUL in a caption", with("nul.json", "\"Ne\\u0000xt\""),
       ": caption table: shell.LangNext.en holds a NUL at byte 2 of its text"},
      {"broken JSON", with("comma.json", "\"Next\",,"),
       ": caption table: byte offset " + std::to_string(next + 7) +
           ": not JSON: syntax error while parsing object key"},
  };
  for (const Case& c : cases) {
    ChildRun run = runProgram(KEYHOLE_CAPTIONS_EXE, {c.file});
    EXPECT_FALSE(run.timedOut) << c.what;
    // The good table must pass in silence; the checks after this block are for refusals only.
    if (c.line.empty()) {
      EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
      EXPECT_TRUE(run.err.empty()) << c.what << ": " << run.err;
      continue;
    }
    EXPECT_EQ(run.status, 1) << c.what;
    // Searching backwards from position 0 can match only at the start, so the line has to begin
    // with the file's path.
    EXPECT_EQ(run.err.rfind(c.file + c.line, 0), 0u) << c.what << ": " << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.what << ": not one line: " << run.err;
    // A tighter limit than the general one, so a check that grows slow on a caption of 100,000
    // letters is noticed.
    EXPECT_LT(run.seconds, 5.0) << c.what;
  }
}

}  // namespace

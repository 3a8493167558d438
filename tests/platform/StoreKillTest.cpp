// Kills a process that is writing a store with SIGKILL at random instants, hundreds of times, and
// checks after each kill that the store file reads, holds exactly what the writer had committed
// (or one of the saves it had handed over since), and that a left-over temp file is never taken
// for the store.
//
// Seed: printed; replay with KEYHOLE_KILL_SEED=<seed>. KEYHOLE_KILL_COUNT changes the number of kills.

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <sys/prctl.h>
#include <sys/wait.h>

#include "platform/store/StoreDisk.h"
#include "platform/store/StoreRegistry.h"
#include "tests/helpers/StoreKillScript.h"
#include "tests/platform/support/StoreTestSupport.h"

namespace keyhole {
namespace {

using storetest::LogCapture;
using storetest::TempDir;

const char* kHelper = KEYHOLE_BINARY_DIR "/tests/helpers/store_kill_helper";

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

// Last complete "gen N" line of the journal; 0 when there is none.
std::uint64_t lastJournalled(const std::filesystem::path& journal) {
  const std::string text = storetest::readFile(journal);
  std::uint64_t last = 0;
  std::size_t pos = 0;
  while (true) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) break;  // a torn last record does not count
    if (text.compare(pos, 4, "gen ") == 0) last = std::strtoull(text.c_str() + pos + 4, nullptr, 10);
    pos = nl + 1;
  }
  return last;
}

struct Child {
  pid_t pid = -1;
  bool ready = false;
};

Child startHelper(const std::filesystem::path& data, const std::filesystem::path& journal,
                  const std::filesystem::path& errors, std::uint64_t seed) {
  // Everything the child needs is prepared before fork: it only calls async-signal-safe functions.
  const std::string dataArg = data.string(), journalArg = journal.string(), seedArg = std::to_string(seed);
  const std::string errorsPath = errors.string();
  char* const argv[] = {const_cast<char*>(kHelper), const_cast<char*>(dataArg.c_str()),
                        const_cast<char*>(journalArg.c_str()), const_cast<char*>(seedArg.c_str()), nullptr};
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  Child c;
  c.pid = ::fork();
  if (c.pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::dup2(pipeFds[1], 3);
    int err = ::open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (err >= 0) ::dup2(err, 2);
    ::execv(kHelper, argv);
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  char byte = 0;
  ssize_t n;
  do n = ::read(pipeFds[0], &byte, 1);
  while (n < 0 && errno == EINTR);
  c.ready = n == 1;
  ::close(pipeFds[0]);
  return c;
}

void pause(std::chrono::microseconds d) {
  timespec ts{static_cast<time_t>(d.count() / 1000000), static_cast<long>(d.count() % 1000000) * 1000};
  while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

TEST(StoreKill, StoreReadsBackWhateverInstantTheWriterIsKilledAt) {
  ASSERT_EQ(::access(kHelper, X_OK), 0) << "helper not built: " << kHelper;
  const std::uint64_t seed = envNumber("KEYHOLE_KILL_SEED", std::random_device{}());
  const std::uint64_t wantedKills = envNumber("KEYHOLE_KILL_COUNT", 300);
  std::cout << "[ seed ] KEYHOLE_KILL_SEED=" << seed << std::endl;
  RecordProperty("seed", std::to_string(seed));

  TempDir dir;
  const auto data = dir / "data";
  const auto journal = dir / "journal";
  const auto errors = dir / "helper-stderr";
  std::mt19937_64 timing(seed);

  StoreEntries model;  // what the store must hold at generation `modelGeneration`
  std::uint64_t modelGeneration = 0;
  std::uint64_t kills = 0, keysChecked = 0, tempsLeft = 0, midFlushKills = 0;
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::seconds(60);

  while (kills < wantedKills && std::chrono::steady_clock::now() < deadline) {
    Child child = startHelper(data, journal, errors, seed);
    ASSERT_GT(child.pid, 0);
    if (!child.ready) {
      int status = 0;
      ::waitpid(child.pid, &status, 0);
      FAIL() << "helper stopped before it was ready (status " << status << "):\n" << storetest::readFile(errors);
    }
    // Mostly short runs (the kill lands inside one of the first writes), some longer ones so the
    // store grows past its first few generations.
    const auto delay =
        timing() % 10 == 0 ? std::chrono::microseconds(timing() % 30000) : std::chrono::microseconds(timing() % 3000);
    pause(delay);
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "helper ended by itself (status " << status << "):\n"
        << storetest::readFile(errors);
    ++kills;

    const std::uint64_t journalled = lastJournalled(journal);
    // The killed copy's temp file, if the kill landed mid-write; the next holder of the folder
    // clears it away, as here.
    tempsLeft += removeLeftoverTemps(data);

    LogCapture logs;
    StoreRegistry stores(data);
    Store* store = stores.open(killscript::kStoreName);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(logs.reported(), 0) << "kill " << kills << ": the store did not read back: " << logs.dump();
    ASSERT_FALSE(store->movedAside().has_value());

    const auto generation = static_cast<std::uint64_t>(store->get(killscript::kGenerationKey).value_or(0).asNumber());
    // Committed: every flush the helper recorded, and the generation it started from (checked on
    // disk after the previous kill). Only the saves handed over since its last flush can be beyond.
    const std::uint64_t committed = std::max(journalled, modelGeneration);
    ASSERT_TRUE(generation >= committed && generation <= committed + killscript::kTurnsPerFlush)
        << "kill " << kills << ": store at generation " << generation << ", committed " << committed << " (journal "
        << journalled << ", last seen " << modelGeneration << ")";
    midFlushKills += generation > committed;

    while (modelGeneration < generation) {
      ++modelGeneration;
      killscript::apply(killscript::opsFor(seed, modelGeneration), model);
    }
    ASSERT_EQ(store->size(), model.size()) << "kill " << kills << " at generation " << generation;
    for (const auto& [key, value] : model) {
      auto got = store->get(key);
      ASSERT_TRUE(got.has_value()) << "kill " << kills << ": key " << key << " missing at generation " << generation;
      ASSERT_EQ(*got, value) << "kill " << kills << ": key " << key << " at generation " << generation;
      ++keysChecked;
    }
    ASSERT_FALSE(store->dirty());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "[ kills ] survived " << kills << " kills, checked " << keysChecked << " keys, reached generation "
            << modelGeneration << "; " << midFlushKills << " kills with saves past the journal, " << tempsLeft
            << " left a temp file behind; " << seconds << " s" << std::endl;
  RecordProperty("kills", static_cast<int>(kills));
  RecordProperty("keys_checked", static_cast<int>(keysChecked));
  EXPECT_GE(kills, wantedKills < 200 ? wantedKills : 200) << "too slow: the deadline came first";
  EXPECT_GT(modelGeneration, 0u) << "the helper never completed a flush";
}

}  // namespace
}  // namespace keyhole

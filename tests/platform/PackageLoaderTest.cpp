/*
 * Loads real test packages through `PackageLoader` and judges the result from outside: by the
 * lines the package code logs, the mappings and descriptors the process holds, and whether the
 * package's domain is alive. The fixture reads the package bytes and registers one digest; the
 * tests then take a package through load, `makeRoot` and unload, or expect a particular
 * `LoadFailure`. Unloading has a fixed order, in which clips and callbacks go before the code
 * does. If someone still holds the root, the code has to stay.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/RecordingAudio.h"
#include "platform/core/Runtime.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/package/PackageChecks.h"
#include "platform/package/PackageLoader.h"
#include "platform/time/Scheduler.h"
#include "support/PackageTestSupport.h"

namespace keyhole {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Markers that the tests look for in the log to tell whether package code was started and
// released.
constexpr const char* kConstructed = "test package: constructed";
constexpr const char* kDestroyed = "test package: destroyed";

class PackageLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mappingsBefore_ = test::packageMappings();
    counter1_ = test::testPackage("counter1");
    counter11_ = test::testPackage("counter11");
    ASSERT_FALSE(counter1_.empty()) << "test packages not built";
    ASSERT_FALSE(counter11_.empty());
    // Level 11 is the only level with a digest. Level 1 loads without one as long as the request
    // is not marked remote.
    digests_.set(11, sha256Hex(counter11_));
  }

  // The loader is a local, so the returned package has to work after its loader is gone. gtest's
  // `ASSERT_` macros cannot be used in a function that returns a value, so callers must check
  // `ok()` themselves before they touch `package`.
  LoadResult loadOk(const Bytes& bytes, int level, bool remote = false) {
    PackageLoader loader(digests_);
    LoadResult r = loader.load({level, bytes, remote});
    EXPECT_TRUE(r.ok()) << r.error;
    return r;
  }

  // Mappings of package code not made by this test (a package kept loaded by an earlier test).
  int mappingsBefore_ = 0;
  test::LogCapture log_;
  Bytes counter1_, counter11_;
  DigestTable digests_;
};

TEST_F(PackageLoaderTest, LoadingAgainAfterUnloadGivesFreshStatics) {
  // Statics that survived an unload would show from the second round on, as "root 2".
  for (int round = 0; round < 3; ++round) {
    LoadResult r = loadOk(counter1_, 1);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.package->level(), 1);
    EXPECT_TRUE(domain::alive(r.package->domain()));
    r.package->makeRoot();
    r.package->makeRoot();  // one root per load: the factory runs once
    r.package->unload();
    EXPECT_FALSE(r.package->loaded());
    EXPECT_FALSE(domain::alive(r.package->domain()));
  }
  // Each load counted its one root from a fresh zero, and the code really went each time.
  EXPECT_EQ(log_.count("test package: root 1 "), 3);
  EXPECT_FALSE(log_.contains("test package: root 2"));
  EXPECT_EQ(log_.count(kConstructed), 3);
  EXPECT_EQ(log_.count(kDestroyed), 3);
  // Back to the count taken in `SetUp`: a copy left mapped in any of the three rounds would raise
  // it.
  EXPECT_EQ(test::packageMappings(), mappingsBefore_);
}

TEST_F(PackageLoaderTest, TwoLoadsAtOnceHaveSeparateStaticsAndDomains) {
  const int fdsBefore = test::openDescriptors();
  LoadResult a = loadOk(counter1_, 1);
  LoadResult b = loadOk(counter1_, 1);
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_NE(a.package->domain(), b.package->domain());
  // Different entry addresses show that the same bytes were mapped twice and not shared.
  EXPECT_NE(a.package->entry(), b.package->entry());
  a.package->makeRoot();
  b.package->makeRoot();
  // Each copy counts from its own zero. With shared statics the second root would be logged as 2.
  EXPECT_EQ(log_.count("test package: root 1 "), 2);
  a.package.reset();  // the destructor unloads
  EXPECT_EQ(log_.count(kDestroyed), 1);
  EXPECT_TRUE(b.package->loaded());
  // Unloading one copy must not cancel the domain of the other, although both came from the same
  // bytes and level.
  EXPECT_TRUE(domain::alive(b.package->domain()));
  b.package.reset();
  EXPECT_EQ(log_.count(kDestroyed), 2);
  EXPECT_EQ(test::openDescriptors(), fdsBefore);
}

TEST_F(PackageLoaderTest, TheEmbeddedSceneIsInThePackage) {
  LoadResult r = loadOk(counter1_, 1);
  ASSERT_TRUE(r.ok());
  r.package->makeRoot();
  EXPECT_TRUE(log_.contains("scene 19 {\"name\":\"counter\"}")) << log_.lines.back();
}

TEST_F(PackageLoaderTest, ARemotePackageWithItsDigestLoads) {
  LoadResult r = loadOk(counter11_, 11, true);
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(log_.contains(kConstructed));
}

// Refusals that must come before a byte is mapped: the package's static constructor would log its
// marker, and its memory file would show in the process's mappings.
TEST_F(PackageLoaderTest, RefusedBytesAreNeverMapped) {
  Bytes tampered = counter11_;
  // Flips one bit in the middle. The size stays the same, so the digest is what has to give it
  // away.
  tampered[tampered.size() / 2] ^= 0x01;
  Bytes truncated(counter1_.begin(), counter1_.begin() + counter1_.size() / 2);
  struct Case {
    const char* name;
    LoadRequest request;
    // Size limit for this row: `64u << 20` is 67,108,864 bytes, room enough for the test packages,
    // while 4096 is too small for them.
    std::size_t cap;
    LoadFailure expected;
  };
  // The rows also fix which rule wins. Levels 11 and 82 need a digest even when the request is not
  // marked remote, and level 1 needs one only when it is. Tampered bytes over the cap give
  // `TooLarge`, not `DigestMismatch`, so the size is checked first.
  const Case cases[] = {
      {"tampered remote package", {11, tampered, true}, 64u << 20, LoadFailure::DigestMismatch},
      {"level in the remote range, not marked remote", {11, tampered, false}, 64u << 20, LoadFailure::DigestMismatch},
      {"no table entry", {12, counter11_, true}, 64u << 20, LoadFailure::DigestMissing},
      {"local level fetched remotely, no entry", {1, counter1_, true}, 64u << 20, LoadFailure::DigestMissing},
      {"the last remote level, no entry", {82, counter11_, true}, 64u << 20, LoadFailure::DigestMissing},
      {"the last remote level, not marked remote, no entry",
       {82, counter11_, false},
       64u << 20,
       LoadFailure::DigestMissing},
      {"over the size cap", {1, counter1_, false}, 4096, LoadFailure::TooLarge},
      {"over the cap comes before the digest", {11, tampered, true}, 4096, LoadFailure::TooLarge},
      {"truncated", {1, truncated, false}, 64u << 20, LoadFailure::BadElf},
      {"empty", {1, {}, false}, 64u << 20, LoadFailure::BadElf},
      {"not a level number", {0, counter1_, false}, 64u << 20, LoadFailure::BadRequest},
  };
  const int fdsBefore = test::openDescriptors();
  for (const auto& c : cases) {
    PackageLoaderOptions options;
    options.maxBytes = c.cap;
    PackageLoader loader(digests_, options);
    LoadResult r = loader.load(c.request);
    EXPECT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.failure, c.expected) << c.name << ": " << r.error;
    EXPECT_FALSE(r.error.empty()) << c.name;
    // The log is not cleared between rows, so if one row runs package code the rows after it fail
    // too; look at the first failure.
    EXPECT_FALSE(log_.contains(kConstructed)) << c.name << " ran package code";
    EXPECT_EQ(test::packageMappings(), mappingsBefore_) << c.name << " mapped the bytes";
  }
  EXPECT_EQ(test::openDescriptors(), fdsBefore);
}

TEST_F(PackageLoaderTest, ABrokenContractIsRefusedAndReleased) {
  struct Case {
    const char* package;
    int level;
    LoadFailure expected;
  };
  // These bytes are well formed and need no digest, so they get as far as running. "counter1"
  // reports level 1 and is asked for as 2, which must be refused even though the package itself is
  // good.
  const Case cases[] = {
      {"counter1", 2, LoadFailure::LevelMismatch},
      {"badabi", 3, LoadFailure::AbiMismatch},
      {"nofactory", 3, LoadFailure::NoEntry},
      {"nullentry", 3, LoadFailure::NoEntry},
  };
  const int fdsBefore = test::openDescriptors();
  for (const auto& c : cases) {
    Bytes bytes = test::testPackage(c.package);
    ASSERT_FALSE(bytes.empty()) << c.package;
    // Cleared per row, so the counts of one below belong to this package alone.
    log_.lines.clear();
    LoadResult r = PackageLoader(digests_).load({c.level, bytes, false});
    EXPECT_FALSE(r.ok()) << c.package;
    EXPECT_EQ(r.failure, c.expected) << c.package << ": " << r.error;
    // It did run (the checks need its entry), and was released again.
    EXPECT_EQ(log_.count(kConstructed), 1) << c.package;
    EXPECT_EQ(log_.count(kDestroyed), 1) << c.package;
    EXPECT_EQ(test::packageMappings(), mappingsBefore_) << c.package;
  }
  EXPECT_EQ(test::openDescriptors(), fdsBefore);
}

// Advances the clock tick by tick, as the frame loop does.
void runFor(Scheduler& s, double ms) {
  const double end = s.now() + ms;
  while (s.now() < end) {
    // Clamps the last step so the clock stops exactly at `end`: with 40 ms frames, 100 ms would go
    // 40, 80, 100. The time is set before `runDue`, so timers due at the new time run in the same
    // tick. `frameMs()` must be above zero or the loop would not end.
    s.setNow(std::min(end, s.now() + s.frameMs()));
    s.runDue();
  }
}

TEST_F(PackageLoaderTest, AfterUnloadNothingOfThePackageRuns) {
  Scheduler scheduler;
  RecordingAudio audio;
  Runtime rt;
  rt.scheduler = &scheduler;
  rt.audio = &audio;
  // Declared after the scheduler and audio it refers to and before the package, so at the end of
  // the test the package goes first and the things it uses go last.
  RuntimeScope scope(rt);

  std::vector<std::string> order;
  PackageLoaderOptions options;
  options.beforeClose = [&] { order.push_back("flush"); };
  PackageLoader loader(digests_, options);
  LoadResult r = loader.load({1, counter1_, false});
  ASSERT_TRUE(r.ok()) << r.error;
  r.package->setRemoveClips([&](const std::shared_ptr<Clip>&) { order.push_back("remove clips"); });
  r.package->makeRoot();
  // Building the root starts one sound, and the sound carries the package's domain. That gives the
  // unload something to stop.
  ASSERT_EQ(audio.sounding().size(), 1u);
  EXPECT_EQ(audio.sounding()[0].domain, r.package->domain());

  runFor(scheduler, 600);  // the package's timer runs while it is loaded
  EXPECT_EQ(log_.count("test package: timer fired"), 1);

  // Drops the earlier "timer fired" line, which the check for "fired" further down would otherwise
  // find.
  log_.lines.clear();
  r.package->unload();
  // The clips come off first and `beforeClose` runs after that, so whatever it flushes already
  // includes their removal.
  EXPECT_EQ(order, (std::vector<std::string>{"remove clips", "flush"}));
  // The runtime let go of the package's callbacks before its code was released.
  const int released = log_.indexOf("test package: callback released");
  // Rules out a missing line first, since the order check below would mean nothing without it.
  ASSERT_GE(released, 0);
  EXPECT_LT(released, log_.indexOf(kDestroyed));
  EXPECT_TRUE(audio.sounding().empty());

  // The timer fired within the first 600 ms, so 5000 ms gives one left behind ample time to show
  // itself.
  runFor(scheduler, 5000);
  EXPECT_FALSE(log_.contains("fired"));
  r.package->unload();  // again: nothing more happens
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(PackageLoaderTest, TheRootIsBuiltInThePackageDomainAndTheHostTakesItOff) {
  LoadResult r = loadOk(counter1_, 1);
  ASSERT_TRUE(r.ok());
  std::shared_ptr<Clip> root = r.package->makeRoot();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name(), "counter root");
  EXPECT_EQ(root->domain(), r.package->domain());
  // A second call hands back the same root instead of building another.
  EXPECT_EQ(r.package->makeRoot(), root);

  auto host = std::make_shared<Container>();
  host->addChild(root);
  // Leaves the host as the only holder outside the package. With this local reference kept, the
  // root would count as still held at unload.
  root.reset();
  // This is how the host lets go: `unload` passes the root in, and removing it from the container
  // drops the host's reference.
  r.package->setRemoveClips([&](const std::shared_ptr<Clip>& removed) {
    ASSERT_TRUE(removed);
    host->removeChild(removed.get());
  });
  r.package->unload();
  EXPECT_EQ(host->numChildren(), 0);
  EXPECT_FALSE(log_.contains("still referenced"));
  EXPECT_TRUE(log_.contains(kDestroyed));
  EXPECT_EQ(test::packageMappings(), mappingsBefore_);
}

// A root the host forgot to let go of must not outlive the code behind it: the package stays
// loaded, and the fault is reported.
TEST_F(PackageLoaderTest, ARootStillHeldAtUnloadKeepsTheCodeLoaded) {
  LoadResult r = loadOk(counter1_, 1);
  ASSERT_TRUE(r.ok());
  // `kept` stands for a host that never lets go, and no remove callback is set, so the reference
  // is still there at unload.
  std::shared_ptr<Clip> kept = r.package->makeRoot();
  ASSERT_TRUE(kept);
  r.package->unload();
  // The package counts as unloaded and its domain is dead even though its code stays mapped, so
  // `loaded()` does not tell whether the memory was released.
  EXPECT_FALSE(r.package->loaded());
  EXPECT_FALSE(domain::alive(r.package->domain()));
  EXPECT_TRUE(log_.contains("still referenced"));
  EXPECT_TRUE(log_.contains("stays loaded"));
  EXPECT_FALSE(log_.contains(kDestroyed));
  EXPECT_GT(test::packageMappings(), mappingsBefore_);
  kept->setName("still usable");  // its code is still there
  // Dropped while the code is still mapped, because destroying the root may need that code.
  kept.reset();

  // A later load of the same level is still a fresh copy.
  log_.lines.clear();
  // The kept copy has already counted one root, so reusing it would log "root 2". The log was
  // cleared just before, so the "root 1" found below has to come from the new copy.
  LoadResult again = loadOk(counter1_, 1);
  ASSERT_TRUE(again.ok());
  again.package->makeRoot();
  EXPECT_TRUE(log_.contains("test package: root 1 "));
}

}  // namespace
}  // namespace keyhole

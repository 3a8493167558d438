// Loads and unloads one level package many times through the PackageLoader, with a delay, a timer,
// a tween, sounds, stage listeners and a frame script armed each time, as a level does. Nothing of
// the package may run after its unload, nothing may be left mapped or open, and memory must settle:
// resident memory may not keep growing from load to load. Leaks are reported by LeakSanitizer in
// the sanitized build (where the growth figure is printed but not checked: its allocator keeps
// freed memory in quarantine on purpose).

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/RecordingAudio.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/host/FrameLoop.h"
#include "platform/package/PackageLoader.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweens.h"
#include "support/PackageTestSupport.h"

namespace keyhole {
namespace {

constexpr int kSoakLevel = 4;  // the level the soak package says it plays
constexpr const char* kTag = "soak package: ";

// Counts the package's reports without keeping them, so the count itself does not grow memory.
struct Reports {
  int kinds[8] = {};
  int total = 0;
  int faults = 0;         // the loader's complaints (a root kept alive, code kept loaded)
  std::string firstLine;  // the first report since the last reset

  static constexpr const char* kKinds[] = {"armed",
                                           "delay fired",
                                           "timer fired",
                                           "tween fired",
                                           "enter frame fired",
                                           "stage press fired",
                                           "frame script fired"};
  void reset() {
    for (int& k : kinds) k = 0;
    total = 0;
    firstLine.clear();
  }
  int of(const std::string& kind) const {
    for (int i = 0; i < 7; ++i)
      if (kind == kKinds[i]) return kinds[i];
    return -1;
  }
  void see(const std::string& line) {
    if (line.find("still referenced") != std::string::npos || line.find("stays loaded") != std::string::npos) ++faults;
    if (line.rfind(kTag, 0) != 0) return;
    if (total++ == 0) firstLine = line;
    const std::string kind = line.substr(std::char_traits<char>::length(kTag));
    for (int i = 0; i < 7; ++i)
      if (kind == kKinds[i]) ++kinds[i];
  }
};

// The services a hosted level reaches through runtime(), driven by the frame loop, with a
// full-stage backdrop of the app's own under the level so that presses always bubble to the stage.
class PackageSoakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes_ = test::testPackage("soak");
    ASSERT_FALSE(bytes_.empty()) << "test packages not built";
    log::setSink([this](const std::string&, const std::string& line) { reports_.see(line); });
    auto backdrop = std::make_shared<Container>();
    backdrop->setName("backdrop");
    auto look = std::make_shared<Look>();
    look->kind = Look::Kind::Box;
    look->w = Stage::kWidth;
    look->h = Stage::kHeight;
    backdrop->setLook(look);
    stage_.addChild(backdrop);
    rt_.stage = &stage_;
    rt_.scheduler = &scheduler_;
    rt_.tweens = &tweens_;
    rt_.audio = &audio_;
    scope_ = std::make_unique<RuntimeScope>(rt_);
  }
  void TearDown() override {
    scope_.reset();
    log::setSink({});
  }

  // Loads the package and puts its root on the stage, as the level host does.
  std::unique_ptr<LoadedPackage> hostOne(const PackageLoader& loader) {
    LoadResult r = loader.load({kSoakLevel, bytes_, false});
    EXPECT_TRUE(r.ok()) << r.error;
    if (!r.ok()) return nullptr;
    std::shared_ptr<Clip> root = r.package->makeRoot();
    EXPECT_TRUE(root) << "the soak package built no root";
    if (!root) return nullptr;
    r.package->setRemoveClips([](const std::shared_ptr<Clip>& removed) {
      if (removed && removed->parent()) removed->parent()->removeChild(removed.get());
    });
    stage_.addChild(root);
    root->enterFirstFrame();
    // The host's own callbacks bound to the level's root: they end with it.
    scheduler_.delay(5000, root, [this] { ++hostBoundRuns_; });
    scheduler_.every(
        100, [this] { ++hostBoundRuns_; }, root);
    stage_.addEnterFrame(
        "host bound", [this] { ++hostBoundRuns_; }, root);
    return std::move(r.package);
  }

  void press() {
    loop_.queuePointerDown(400, 240);
    loop_.queuePointerUp(400, 240);
    loop_.tick();
  }

  std::vector<std::uint8_t> bytes_;
  Reports reports_;
  int hostBoundRuns_ = 0;
  Stage stage_;
  Scheduler scheduler_{24};
  Tweens tweens_{scheduler_};
  RecordingAudio audio_;
  FrameLoop loop_{FrameServices{&stage_, &scheduler_, &tweens_, nullptr, nullptr, nullptr, nullptr}};
  Runtime rt_;
  std::unique_ptr<RuntimeScope> scope_;
};

// The soak's premise: each callback the package arms really runs while it is loaded, so "none ran
// after the unload" below means they were cancelled, not that they were never armed.
TEST_F(PackageSoakTest, EveryArmedCallbackRunsWhileLoaded) {
  PackageLoader loader{DigestTable{}};
  std::unique_ptr<LoadedPackage> package = hostOne(loader);
  ASSERT_TRUE(package);
  EXPECT_EQ(audio_.sounding().size(), 1u);
  EXPECT_TRUE(audio_.musicPlaying());
  loop_.advanceMs(1200);
  press();
  for (const char* kind : Reports::kKinds) {
    EXPECT_GE(reports_.of(kind), 1) << kind << " never ran";
  }
  EXPECT_EQ(reports_.of("delay fired"), 1);
  EXPECT_EQ(reports_.of("tween fired"), 1);
  package->unload();
  EXPECT_EQ(reports_.faults, 0);
}

TEST_F(PackageSoakTest, TwoHundredLoadsLeaveNothingRunningAndMemorySettles) {
  constexpr int kCycles = 200;
  constexpr int kSettled = 20;  // the cycle from which memory is compared
  const int mappingsBefore = test::packageMappings();
  const int fdsBefore = test::openDescriptors();
  PackageLoader loader{DigestTable{}};
  long residentAtSettled = 0;
  long residentAtEnd = 0;

  for (int cycle = 1; cycle <= kCycles; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    reports_.reset();
    std::unique_ptr<LoadedPackage> package = hostOne(loader);
    ASSERT_TRUE(package);
    // Long enough for the timer, the enter-frame listener and the frame script, while the delay
    // (1 s) and the tween (0.5 s) are still pending at the unload.
    loop_.advanceMs(300);
    press();
    ASSERT_EQ(reports_.of("armed"), 1);
    ASSERT_GE(reports_.of("timer fired"), 1);
    ASSERT_GE(reports_.of("stage press fired"), 1);
    ASSERT_EQ(reports_.of("delay fired"), 0);
    ASSERT_EQ(reports_.of("tween fired"), 0);
    ASSERT_EQ(tweens_.count(), 1u);
    ASSERT_GT(hostBoundRuns_, 0);

    package->unload();
    ASSERT_FALSE(package->loaded());
    ASSERT_TRUE(audio_.sounding().empty());
    ASSERT_FALSE(audio_.musicPlaying());
    ASSERT_EQ(tweens_.count(), 0u);
    ASSERT_EQ(stage_.numChildren(), 1) << "the root stayed on the stage";

    reports_.reset();
    hostBoundRuns_ = 0;
    loop_.advanceMs(6000);
    press();
    ASSERT_EQ(reports_.total, 0) << "ran after its unload: " << reports_.firstLine;
    ASSERT_EQ(hostBoundRuns_, 0) << "the host's callbacks bound to the unloaded root ran";
    ASSERT_EQ(reports_.faults, 0) << "the loader kept the package's code loaded";
    package.reset();
    audio_.clearCalls();

    if (cycle == kSettled) residentAtSettled = test::residentBytes();
    if (cycle == kCycles) residentAtEnd = test::residentBytes();
  }

  EXPECT_EQ(test::packageMappings(), mappingsBefore) << "a load stayed mapped";
  EXPECT_EQ(test::openDescriptors(), fdsBefore) << "a memory file stayed open";

  test::expectResidentSettled("soak", kSettled, residentAtSettled, kCycles, residentAtEnd);
}

}  // namespace
}  // namespace keyhole

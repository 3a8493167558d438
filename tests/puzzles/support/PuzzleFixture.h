#pragma once
// The puzzle tests' world: stage, virtual clock, tweens, recording sound and links, the shipped
// settings, stores in a temporary folder and a stand-in shell, installed as the runtime. The
// fixture scene (tests/puzzles/fixture/scene.json) is loaded as a level package would be, under a
// domain of its own, and driven by visits, taps and ticks.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "FixtureClips.h"
#include "engine/LevelRoot.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Domain.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/host/FrameLoop.h"
#include "platform/links/LinkOpener.h"
#include "platform/package/ShellServices.h"
#include "platform/settings/Settings.h"
#include "platform/store/StoreRegistry.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweens.h"

namespace keyhole::puzzletest {

class FakeShell : public Clip, public ShellServices {
 public:
  FakeShell();
  int coinPoint() const override { return coins; }
  void setCoinPoint(int c) override { coins = c; }
  int hintPoint() const override { return 0; }
  void setHintPoint(int) override {}
  int langvar() const override { return language; }
  bool soundfx() const override { return false; }
  DisplayObject* LoaderAnim() override { return loader.get(); }
  void Updatefun() override { ++updates; }
  void storeobject1() override { ++saves; }
  void mutefun2() override {}
  void purchaseEarn() override { ++earnOpened; }

  int coins = 150;
  int language = 1;
  int updates = 0;
  int saves = 0;
  int earnOpened = 0;
  std::shared_ptr<Clip> loader;
  std::shared_ptr<Clip> mc;
};

class PuzzleTest : public ::testing::Test {
 protected:
  PuzzleTest();
  ~PuzzleTest() override;

  // Loads the fixture level (a new game, play started) hosted by the shell or on its own, and
  // goes to `view`.
  void start(const std::string& view, bool hosted = true);
  // Leaves the current view for main1 and enters `view` again (a fresh visit).
  void revisit(const std::string& view);
  void visit(const std::string& view);
  void leaveLevel();

  void wait(double ms) { loop_->advanceMs(ms); }
  void frames(int n) { loop_->runFrames(n); }
  // Press and release at the centre of the object at a dotted path below the level root.
  void tap(const std::string& path);
  DisplayObject* at(const std::string& path) const;  // below the game clip
  Clip* clip(const std::string& path) const;
  template <class T>
  T* as(const std::string& path) const { return dynamic_cast<T*>(at(path)); }
  bool shown(const std::string& path) const;       // present and visible

  LevelRoot& root() const { return *root_; }
  GameClip& game() const { return *root_->gameMc(); }
  Clip& skippanel() const { return *root_->skippanel(); }
  std::optional<Value> stored(const std::string& key);
  bool inputOn() const { return game().mouseChildren; }
  std::vector<std::string> playedSounds() const;

  std::filesystem::path dataDir_;
  Stage stage_;
  Scheduler scheduler_;
  Tweens tweens_{scheduler_};
  RecordingAudio audio_;
  RecordingLinkOpener links_;
  std::optional<Settings> settings_;
  std::unique_ptr<StoreRegistry> stores_;
  std::unique_ptr<FrameLoop> loop_;
  std::unique_ptr<RuntimeScope> scope_;
  std::shared_ptr<FakeShell> shell_;
  std::shared_ptr<LevelRoot> root_;
  DomainId levelDomain_ = kAppDomain;
};

}  // namespace keyhole::puzzletest

#pragma once
// The engine tests' world: a stage, virtual clock, tweens, recording sound and links, stores in a
// temporary folder and a stand-in shell, installed as the runtime; the test level is loaded under
// a domain of its own and driven by ticks, taps and direct calls.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "TestLevel.h"
#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "levelstate/Data.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Domain.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/host/FrameLoop.h"
#include "platform/links/LinkOpener.h"
#include "platform/package/ShellServices.h"
#include "platform/store/StoreRegistry.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweens.h"

namespace keyhole::enginetest {

// A shell with the contract's members and counters of what the level called.
class FakeShell : public Clip, public ShellServices {
 public:
  FakeShell();

  int coinPoint() const override { return coins; }
  void setCoinPoint(int c) override { coins = c; }
  int hintPoint() const override { return hints; }
  void setHintPoint(int h) override { hints = h; }
  int langvar() const override { return language; }
  bool soundfx() const override { return effectsOff; }
  DisplayObject* LoaderAnim() override { return loader.get(); }
  void Updatefun() override { ++updates; }
  void storeobject1() override { ++saves; }
  void mutefun2() override { ++musicToggles; }
  void purchaseEarn() override { ++earnOpened; }

  Clip& host() { return *mc; }

  int coins = 150;
  int hints = 0;
  int language = 1;
  bool effectsOff = false;
  int updates = 0;
  int saves = 0;
  int musicToggles = 0;
  int earnOpened = 0;
  std::shared_ptr<Clip> loader;
  std::shared_ptr<Clip> mc;
};

class EngineTest : public ::testing::Test {
 public:
  EngineTest();
  ~EngineTest() override;

  // Loads a fresh copy of the test level (as a new package load does) and, hosted, attaches it
  // under the shell's host clip; otherwise it goes straight onto the stage with no shell above.
  void load(bool hosted = true);
  // Builds the package's root without attaching it anywhere (the shell's load, before the attach).
  void build();
  // Leaves the level the way the shell does: everything the package registered is cancelled and
  // its clips are dropped. The store keeps what was written.
  void leave();
  // Loads, presses play (a new game when there is no save) and waits for the first view.
  void startNewGame(bool hosted = true);
  // Loads and continues the saved game.
  void continueGame(bool hosted = true);

  void wait(double ms) { loop_->advanceMs(ms); }
  void frames(int n) { loop_->runFrames(n); }
  // Press and release at the centre of the visible object at `path` (names from the game clip,
  // dotted), in one tick.
  void tap(const std::string& path);
  void tapAt(double x, double y);
  // The object at a dotted path below the game clip (null when absent).
  DisplayObject* at(const std::string& path) const;

  LevelRoot& root() const { return *root_; }
  GameClip& game() const { return *root_->gameMc(); }
  std::string label() const { return game().currentLabel(); }
  Store& store() { return *stores_->open("escape99"); }
  InventorySlot& slot(int n) const { return *game().inventory().slot(n); }
  std::string counter(int n) const;
  std::vector<std::string> playedSounds() const;  // effect names, in order
  void clearSounds() { audio_.clearCalls(); }

  // A store as a freshly started app would read it from the disk now.
  Value reopenedValue(const std::string& key);

  std::filesystem::path dataDir_;
  Stage stage_;
  Scheduler scheduler_;
  Tweens tweens_{scheduler_};
  RecordingAudio audio_;
  RecordingLinkOpener links_;
  std::unique_ptr<StoreRegistry> stores_;
  std::unique_ptr<FrameLoop> loop_;
  std::unique_ptr<RuntimeScope> scope_;
  std::shared_ptr<FakeShell> shell_;
  std::shared_ptr<LevelRoot> root_;
  DomainId levelDomain_ = kAppDomain;
};

}  // namespace keyhole::enginetest

#pragma once
// The family tests' world: stage, virtual clock, tweens, recording sound, stores in a temporary
// folder and a stand-in shell, installed as the runtime; a level built from the generated family
// scene (FamilyScene) is loaded under a domain of its own and driven by visits, taps and ticks.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FamilyScene.h"
#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Domain.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/host/FrameLoop.h"
#include "platform/package/ShellServices.h"
#include "platform/store/StoreRegistry.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweens.h"

namespace keyhole::familytest {

class StandInShell : public Clip, public ShellServices {
 public:
  StandInShell();
  int coinPoint() const override { return coins; }
  void setCoinPoint(int c) override { coins = c; }
  int hintPoint() const override { return 0; }
  void setHintPoint(int) override {}
  int langvar() const override { return language; }
  bool soundfx() const override { return false; }
  DisplayObject* LoaderAnim() override { return loader.get(); }
  void Updatefun() override {}
  void storeobject1() override {}
  void mutefun2() override {}
  void purchaseEarn() override {}

  int coins = 150;
  int language = 1;
  std::shared_ptr<Clip> loader;
  std::shared_ptr<Clip> host;
};

class FamilyTest : public ::testing::Test {
 protected:
  FamilyTest();
  ~FamilyTest() override;

  // Loads the family level (a new game, play started), hosted by the shell or on its own, and
  // shows `view`.
  void start(const std::string& view, bool hosted = true);
  void visit(const std::string& view);
  // Leaves for main1 and shows `view` again: a fresh visit.
  void revisit(const std::string& view);

  void wait(double ms) { loop_->advanceMs(ms); }
  // Press and release at the centre of the object at a dotted path (from the level root, else
  // from the game clip), in one tick.
  void tap(const std::string& path);
  // A press alone (pointer down and up at the same place; the board counts the press).
  void tapAt(double x, double y);

  DisplayObject* at(const std::string& path) const;
  Clip* clip(const std::string& path) const;
  template <class T>
  T* puzzle(const std::string& view) const { return dynamic_cast<T*>(at(view)); }
  int frameOf(const std::string& path) const;

  // A flag as another part of the level would set it (Data member and store key).
  void setFlag(const std::string& name) { game().writeFlag(name); }
  bool flag(const std::string& name) const;
  std::optional<Value> stored(const std::string& key);
  bool inputOn() const { return game().mouseChildren; }
  // Presses sound "but2" counted since the last clear.
  int presses() const;
  void clearSounds() { audio_.clearCalls(); }

  LevelRoot& root() const { return *root_; }
  GameClip& game() const { return *root_->gameMc(); }

  std::filesystem::path dataDir_;
  Stage stage_;
  Scheduler scheduler_;
  Tweens tweens_{scheduler_};
  RecordingAudio audio_;
  std::unique_ptr<StoreRegistry> stores_;
  std::unique_ptr<FrameLoop> loop_;
  std::unique_ptr<RuntimeScope> scope_;
  std::shared_ptr<StandInShell> shell_;
  std::shared_ptr<LevelRoot> root_;
  DomainId levelDomain_ = kAppDomain;
};

// The instance of the tables with that view.
const FamilyInstance& instance(const std::string& view);

}  // namespace keyhole::familytest

#pragma once
// Level 1's test world with no shell: a stage, virtual clock, tweens, recording sound and links,
// stores in a temporary folder and play hooks, installed as the runtime; the level is built from
// the scene file of the source tree under a domain of its own and placed straight on the stage.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Domain.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/PlayHooks.h"
#include "platform/host/PlayRunner.h"
#include "platform/links/LinkOpener.h"
#include "platform/store/StoreRegistry.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweens.h"

namespace keyhole::level01 {

std::string readFile(const std::string& path);

class Level01Test : public ::testing::Test {
 protected:
  Level01Test();
  ~Level01Test() override;

  // Builds the level (its title frame runs) and puts it on the stage with no shell above it;
  // `scene` replaces level 1's scene file (a small scene of level 1's classes).
  void load();
  void load(const std::string& scene, const std::string& path);
  // Loads, presses play and waits for the first view.
  void startNewGame();
  // Runs play-script text against the level; `file` names it in failures.
  PlayRunner::Outcome play(const std::string& text, const std::string& file);

  GameClip& game() const { return *root_->gameMc(); }
  void wait(double ms) { loop_->advanceMs(ms); }

  std::filesystem::path dataDir_;
  Stage stage_;
  Scheduler scheduler_;
  Tweens tweens_{scheduler_};
  RecordingAudio audio_;
  RecordingLinkOpener links_;
  PlayHooks hooks_;
  std::unique_ptr<StoreRegistry> stores_;
  std::unique_ptr<FrameLoop> loop_;
  std::unique_ptr<RuntimeScope> scope_;
  std::shared_ptr<LevelRoot> root_;
  DomainId domain_ = kAppDomain;
};

}  // namespace keyhole::level01

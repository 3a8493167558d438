#pragma once
// The world a level runs in under test, with no app around it: a stage, a virtual clock with its
// tweens, recording sound and links, stores in a fresh temporary folder and, as asked, the shipped
// settings, play hooks and a stand-in shell, all installed as the runtime for the object's life.
// A level is built under a domain of its own, as a package load does, and driven by ticks and taps.
// Owned by the test fixture (or benchmark) that derives from or holds it.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
#include "platform/settings/Settings.h"
#include "platform/store/StoreRegistry.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweens.h"
#include "tests/support/StandInShell.h"

namespace keyhole::testsupport {

// What a world needs beyond the services every level uses.
struct RuntimeOptions {
  bool settings = false;   // assets/settings.json of the source tree
  bool playHooks = false;  // hooks_ installed, for play-script runs
  bool shell = false;      // shell_ on the stage, with its loader and host clip
  // Stores written by the background writer, as in a window (benchmarks); tests keep the default.
  StoreWrites writes = StoreWrites::Synchronous;
  // Where the temporary data folder goes ("" for the system's temp folder, often in memory).
  std::string dataParent = {};
};

// The whole text of a file ("" when it cannot be read).
std::string readFile(const std::string& path);
// A level's scene source with its includes and templates expanded: the scene its package embeds.
// Throws SceneError when the source is bad.
std::string readScene(const std::string& path);

class LevelRuntime {
 public:
  // `label` names the temporary data folder ("keyhole-<label>-XXXXXX"); throws when it cannot
  // be made.
  explicit LevelRuntime(const std::string& label, RuntimeOptions options = {});
  ~LevelRuntime();
  LevelRuntime(const LevelRuntime&) = delete;
  LevelRuntime& operator=(const LevelRuntime&) = delete;

  // Makes root_ from `build`, run under a fresh domain named `domainName`, as a package load
  // does; root_ is null when `build` gives no LevelRoot. The root is not placed anywhere yet.
  void buildLevel(const std::string& domainName, const std::function<std::shared_ptr<Clip>()>& build);
  // Hosted: under the stand-in shell's host clip, as the shell hosts a package (needs the shell).
  // Otherwise straight on the stage, with no shell above it.
  void placeLevel(bool hosted);
  // `expect label` without a clip reads the level's game clip, as the shell's hook names it.
  void pointPlayAtGame();
  // Runs play-script text against the stage, the stores and the hooks; `file` names it in failures.
  PlayRunner::Outcome play(const std::string& text, const std::string& file);
  // Leaves the level as an unload does: everything its domain registered is cancelled and its
  // root is dropped. The stores keep what was written.
  void dropLevel();

  LevelRoot& root() const { return *root_; }
  GameClip& game() const { return *root_->gameMc(); }
  // Input reaches the game clip's children (Data's switch is on).
  bool inputOn() const { return game().mouseChildren; }
  // Shows `view` under the level's domain, as the level's own navigation would.
  void visit(const std::string& view);
  // Leaves for main1 and shows `view` again: a fresh visit.
  void revisit(const std::string& view);

  void wait(double ms) { loop_->advanceMs(ms); }
  void frames(int n) { loop_->runFrames(n); }
  // A press and a release at one stage point, in one tick.
  void tapAt(double x, double y);
  // Effect names played, in order.
  std::vector<std::string> playedSounds() const;

  std::filesystem::path dataDir_;
  Stage stage_;
  Scheduler scheduler_;
  Tweens tweens_{scheduler_};
  RecordingAudio audio_;
  RecordingLinkOpener links_;
  PlayHooks hooks_;
  std::optional<Settings> settings_;
  std::unique_ptr<StoreRegistry> stores_;
  std::unique_ptr<FrameLoop> loop_;
  std::unique_ptr<RuntimeScope> scope_;
  std::shared_ptr<StandInShell> shell_;
  std::shared_ptr<LevelRoot> root_;
  DomainId levelDomain_ = kAppDomain;
};

}  // namespace keyhole::testsupport

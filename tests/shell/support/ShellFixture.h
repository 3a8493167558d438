#pragma once
// The shell tests' world: every service the shell uses (stage, clock, tweens, stores in a temporary
// folder, recording sound, network with a forced probe, settings pointing at a temporary level
// folder, a package loader with a test digest table, lifecycle, play hooks, the frame loop), with
// the shell's own scene loaded and its first frame run. Drives it by ticks, play-script lines and
// direct calls.

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/Lifecycle.h"
#include "platform/host/PlayHooks.h"
#include "platform/links/LinkOpener.h"
#include "platform/net/HttpFetch.h"
#include "platform/net/Reachability.h"
#include "platform/package/PackageLoader.h"
#include "platform/settings/Settings.h"
#include "platform/store/StoreRegistry.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweens.h"
#include "shell/LevelHost.h"
#include "shell/LevelMap.h"
#include "shell/Main.h"

namespace keyhole::shelltest {

using shell::Main;

// Built test packages (tests/packages/hostpkg): the local copies and the remote one.
std::filesystem::path builtLevel(int level);
std::vector<std::uint8_t> readFile(const std::filesystem::path& path);

struct ShellOptions {
  std::string remoteBase = "http://127.0.0.1:9/levels/";
  DigestTable digests;
  double sizeCap = 64 << 20;
  int startLevel = 0;  // the app's --level N
  // Values stored in "park" before the shell starts.
  std::vector<std::pair<std::string, Value>> park;
  // Settings changed from the shipped ones (dotted keys, e.g. "rewardedVideoUnit").
  std::vector<std::pair<std::string, nlohmann::json>> settings;
  // The advert stand-in and how it answers; none: the run has no advertising service.
  std::optional<AdBehaviour> ads;
  // The day the shell takes as today; none: the system's.
  std::optional<shell::CalendarDay> today;
  // Changes to the shipped shell scene before it is loaded (a scene missing a part, say).
  std::function<void(nlohmann::json&)> editScene;
};

class ShellTest : public ::testing::Test {
 protected:
  ShellTest();
  ~ShellTest() override;

  // Builds the services and the shell; its frame 1 has run.
  void start(ShellOptions options = {});
  // Ends the run: the shell goes, then every service (stores flushed). start() may follow.
  void stop();

  Main& main() const { return *main_; }
  DisplayObject* at(const std::string& path) const;  // a dotted path below the shell
  Clip* clipAt(const std::string& path) const;
  bool shown(const std::string& path) const;  // there, and it and every ancestor visible
  std::string text(const std::string& path) const;

  // Runs play-script lines against the app; fails the test with the runner's message.
  void play(const std::string& lines);
  void tick(int n = 1) { loop_->runFrames(n); }
  void wait(double ms) { loop_->advanceMs(ms); }
  // Ticks (letting loopback transfers progress between ticks) until `done` holds.
  bool tickUntil(const std::function<bool()>& done, int maxTicks = 2000);

  // Splash -> main page -> level map, as a player walks it.
  void toMap();
  // From the map: taps slot N (it must be on the page shown) and waits for the package to attach.
  void hostLevel(int level);

  // A level file in the test level folder: a copy of a built package, or any bytes.
  void putLevel(int level, const std::vector<std::uint8_t>& bytes);
  void putBuiltLevel(int level);

  Store& park() { return *stores_->open("park"); }
  Value stored(const std::string& store, const std::string& key);  // null Value when absent
  int logCount(const std::string& text) const;
  int musicStarts() const { return audio_.musicStarts(); }
  // The last start of the music recorded (fails the test when there is none).
  const AudioCall& lastMusicCall() const;

  std::filesystem::path dataDir_;
  std::filesystem::path levelDir_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<StoreRegistry> stores_;
  RecordingAudio audio_{SoundFiles::defaultFolders()};  // resolved as the app's sounds are
  RecordingLinkOpener links_;
  std::unique_ptr<HttpFetch> fetch_;
  std::unique_ptr<Reachability> reachability_;
  std::unique_ptr<Lifecycle> lifecycle_;
  std::unique_ptr<PackageLoader> packages_;
  std::unique_ptr<PlayHooks> hooks_;
  std::unique_ptr<AdService> ads_;
  std::unique_ptr<Stage> stage_;
  std::unique_ptr<FrameLoop> loop_;
  std::unique_ptr<RuntimeScope> scope_;
  std::shared_ptr<Main> main_;
  std::vector<std::string> log_;
};

}  // namespace keyhole::shelltest

#pragma once
// Every service of one run of the app, built in dependency order and installed as the Runtime for
// the life of the object: stage, clock, tweens, stores, sound, links, adverts, network, settings,
// lifecycle, package loader, play hooks and the frame loop that drives them. The headless form uses
// the recording sound and link back ends and a network forced up (play scripts switch it), so a run
// is deterministic. Owned by main() (or a test); destroyed last.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Runtime.h"

namespace keyhole {

// The services' classes are declared with Runtime; these two are the app's own.
class FrameLoop;
class StageAdOverlay;

struct AppConfig {
  bool headless = false;
  std::string dataDir;       // the stores' folder; made when missing
  std::string settingsPath;  // "" for the settings shipped with the app
};

// A service that could not be set up (settings file, data folder): a one-line reason.
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AppServices {
 public:
  explicit AppServices(const AppConfig& config);  // throws StartupError
  ~AppServices();                                 // shutdown() if not done
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  Stage& stage() { return *stage_; }
  Scheduler& scheduler() { return *scheduler_; }
  Tweens& tweens() { return *tweens_; }
  StoreRegistry& stores() { return *stores_; }
  Audio& audio() { return *audio_; }
  LinkOpener& links() { return *links_; }
  AdService& ads() { return *ads_; }
  HttpFetch& fetch() { return *fetch_; }
  Reachability& reachability() { return *reachability_; }
  const Settings& settings() const { return *settings_; }
  Lifecycle& lifecycle() { return *lifecycle_; }
  PackageLoader& packages() { return *packages_; }
  PlayHooks& playHooks() { return *playHooks_; }
  FrameLoop& loop() { return *loop_; }
  const Runtime& runtime() const { return runtime_; }
  bool headless() const { return headless_; }

  // End of the run: takes everything off the stage (while the services still exist) and flushes
  // every dirty store. Idempotent.
  void shutdown();

 private:
  bool headless_ = false;
  bool down_ = false;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<StoreRegistry> stores_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<LinkOpener> links_;
  std::unique_ptr<HttpFetch> fetch_;
  std::unique_ptr<Reachability> reachability_;
  std::unique_ptr<Lifecycle> lifecycle_;
  std::unique_ptr<PackageLoader> packages_;
  std::unique_ptr<PlayHooks> playHooks_;
  std::unique_ptr<Stage> stage_;
  std::unique_ptr<StageAdOverlay> adOverlay_;
  std::unique_ptr<AdService> ads_;
  std::unique_ptr<FrameLoop> loop_;
  Runtime runtime_;
  std::unique_ptr<RuntimeScope> installed_;
};

}  // namespace keyhole

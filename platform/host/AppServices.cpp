#include "platform/host/AppServices.h"

#include <malloc.h>

#include <filesystem>
#include <system_error>

#include "platform/ads/AdService.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/audio/SdlAudio.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/Lifecycle.h"
#include "platform/host/PlayHooks.h"
#include "platform/host/StageAdOverlay.h"
#include "platform/links/LinkOpener.h"
#include "platform/net/HttpFetch.h"
#include "platform/net/Reachability.h"
#include "platform/package/PackageLoader.h"
#include "platform/settings/Settings.h"
#include "platform/store/StoreRegistry.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweens.h"

namespace keyhole {

AppServices::AppServices(const AppConfig& config) : headless_(config.headless) {
  // Every thread that allocates (the store writer, the sound mixer, the GL driver's workers, the
  // late library loader) would get an arena of its own, each growing and shrinking on its own
  // schedule: resident memory then swings by megabytes. Two arenas keep it flat; none of those
  // threads allocates often enough to wait on the other's lock. Set before any of them starts.
#ifdef M_ARENA_MAX
  mallopt(M_ARENA_MAX, 2);
#endif
  try {
    settings_ = std::make_unique<Settings>(config.settingsPath.empty() ? Settings::loadDefault()
                                                                       : Settings::load(config.settingsPath));
  } catch (const std::exception& e) {
    throw StartupError(e.what());
  }

  if (config.dataDir.empty()) throw StartupError("no data folder given");
  std::error_code ec;
  std::filesystem::create_directories(config.dataDir, ec);
  if (ec || !std::filesystem::is_directory(config.dataDir, ec)) {
    throw StartupError("cannot use the data folder " + config.dataDir + (ec ? ": " + ec.message() : ""));
  }

  scheduler_ = std::make_unique<Scheduler>(24);
  tweens_ = std::make_unique<Tweens>(*scheduler_);
  // In a window the disk is written off the frame thread; headless runs write at once, so a play
  // script sees the same files and messages every time.
  stores_ =
      std::make_unique<StoreRegistry>(config.dataDir, headless_ ? StoreWrites::Synchronous : StoreWrites::Background);
  if (headless_) {
    audio_ = std::make_unique<RecordingAudio>();
    links_ = std::make_unique<RecordingLinkOpener>();
  } else {
    audio_ = std::make_unique<SdlAudio>();
    links_ = std::make_unique<SystemLinkOpener>();
  }
  fetch_ = std::make_unique<HttpFetch>();
  reachability_ = std::make_unique<Reachability>(*fetch_, settings_->string("probeAddress"));
  lifecycle_ = std::make_unique<Lifecycle>();

  // Remote levels are refused without their digest, so a missing table loses nothing but them.
  std::string digestError;
  auto digests = DigestTable::loadFile(settings_->digestTablePath(), &digestError);
  if (!digests) log::warn(digestError + "; levels from the remote location will be refused");
  PackageLoaderOptions options;
  options.maxBytes = static_cast<std::size_t>(settings_->number("packageSizeCap"));
  StoreRegistry* stores = stores_.get();
  options.beforeClose = [stores] { stores->flushDirty(); };
  packages_ = std::make_unique<PackageLoader>(digests ? *digests : DigestTable(), options);

  playHooks_ = std::make_unique<PlayHooks>();
  stage_ = std::make_unique<Stage>();
  adOverlay_ = std::make_unique<StageAdOverlay>(*stage_);
  Scheduler* clock = scheduler_.get();
  ads_ = std::make_unique<AdService>(
      AdBehaviour::fromSettings(*settings_), [clock] { return clock->now(); }, adOverlay_.get());

  runtime_.stage = stage_.get();
  runtime_.scheduler = scheduler_.get();
  runtime_.tweens = tweens_.get();
  runtime_.stores = stores_.get();
  runtime_.audio = audio_.get();
  runtime_.links = links_.get();
  runtime_.ads = ads_.get();
  runtime_.fetch = fetch_.get();
  runtime_.reachability = reachability_.get();
  runtime_.settings = settings_.get();
  runtime_.lifecycle = lifecycle_.get();
  runtime_.packages = packages_.get();
  runtime_.playHooks = playHooks_.get();

  loop_ = std::make_unique<FrameLoop>(FrameServices::of(runtime_));
  // Stalled transfers are timed on the frame clock: virtual time in headless runs.
  fetch_->setClock([clock] { return clock->now(); });
  if (headless_) loop_->setNetworkWait(std::chrono::milliseconds(5));
  AdService* ads = ads_.get();
  loop_->addPoll("advert poll", [ads] { ads->poll(); });
  Audio* audio = audio_.get();
  loop_->addPoll("sound poll", [audio] { audio->poll(); });
  loop_->addSpareTime("sound set-up", [audio] { audio->spareTime(); });
  LinkOpener* links = links_.get();
  loop_->addPoll("link poll", [links] { links->poll(); });

  // The network monitor's change events reach the app through the lifecycle's listeners.
  Lifecycle* life = lifecycle_.get();
  reachability_->setOnChange([life] { life->networkChanged(); });
  lifecycle_->setAfterDeactivate([stores] { stores->flushDirty(); });
  if (headless_) {
    // Deterministic runs: the network is up until a script says otherwise. The change this
    // announces is drained now, before anyone listens.
    reachability_->setForced(true);
    reachability_->poll();
  }

  installed_ = std::make_unique<RuntimeScope>(runtime_);
}

void AppServices::shutdown() {
  if (down_) return;
  down_ = true;
  if (stage_) {
    stage_->removeAllChildren();
  }
  if (stores_) stores_->flushDirty();
}

AppServices::~AppServices() {
  shutdown();
  // Everything that may call back into services goes first; the runtime stays installed to the end.
  loop_.reset();
  ads_.reset();
  adOverlay_.reset();
  stage_.reset();
  playHooks_.reset();
  packages_.reset();
  lifecycle_.reset();
  reachability_.reset();
  fetch_.reset();
  links_.reset();
  audio_.reset();
  stores_.reset();
  tweens_.reset();
  scheduler_.reset();
  installed_.reset();
  settings_.reset();
}

}  // namespace keyhole

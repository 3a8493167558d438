/*
 * Runs one visit to a hosted level. enter resets the screen and starts the fetch, the bytes go to
 * the package loader, the level's root is attached a frame later, and a poll on every frame reads
 * the game clip's label until it says "end". Completion, leaving, retry and shutdown all go
 * through abandon, which raises `visit_`; the fetch and delay callbacks carry the number they
 * started with and do nothing once it differs. `oneVar1` lets one fetched package per visit
 * through to the loader, and `attached_` separates a loaded level from a running one.
 */
#include "shell/LevelHost.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Domain.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/package/PackageLoader.h"
#include "platform/settings/Settings.h"
#include "platform/time/Scheduler.h"
#include "shell/LevelLocation.h"
#include "shell/Main.h"

namespace keyhole::shell {

namespace {

constexpr const char* kControls[] = {"walk_bt", "home_bt", "menu_mc", "totalcoins", "mc1", "mc1store"};
constexpr const char* kPoll = "checkLastFrame";

Container* box(DisplayObject* o) { return o ? o->asContainer() : nullptr; }

}  // namespace

LevelHost::LevelHost(Main& main) : main_(main) {}

LevelHost::~LevelHost() { shutdown(); }

void LevelHost::shutdown() { abandon(); }

void LevelHost::enter() {
  abandon();  // one fetch per entry, whatever came before
  const std::uint64_t visit = visit_;
  main_.currentpageno = 7;
  oneVar1 = false;

  for (const char* panel : {"langpanel", "purchasepanel"}) {
    if (DisplayObject* p = main_.find(panel)) p->visible = false;
  }

  // Cleared first: without settings, or for a level outside the known range, it stays empty and
  // startFuncw starts no fetch.
  location_.clear();
  remote_ = false;
  if (const Settings* settings = runtime().settings) {
    if (auto where = levelLocation(*settings, main_.lev)) {
      location_ = where->url;
      remote_ = where->remote;
    }
  }

  Container& loader = main_.childAs<Container>("LoaderAnim");
  loader.visible = true;
  loader.childAs<Clip>("loder").gotoAndStop(1);
  DisplayObject& retry = loader.child("refresh_bt");
  retry.visible = false;
  retry.buttonMode = true;
  retry.addListener(PointerKind::Press, "refreshbtn", main_.handler([](Main& m) { m.levelHost().refreshbtn(); }));

  startFuncw();
  // If a callback during startFuncw ended this visit or began another, the rest of the set-up
  // would act on a screen that has moved on.
  if (visit != visit_) return;
  main_.netConnection();
  main_.stop();
  main_.stopAll();

  // The controls stay hidden until checkLastFrame sees the game clip leave its "start" label.
  showControls(false);
  DisplayObject& earn = main_.part("mc1store");
  earn.buttonMode = true;
  earn.addListener(PointerKind::Press, "earn_btfun", main_.handler([](Main& m) { m.earn_btfun(); }));

  main_.setText("totalcoins", main_.park.coinPoint);
  main_.setText("freehintcoins", main_.park.hintPoint);

  main_.part("optionPanel").visible = false;
  main_.part("Menu_bt").addListener(PointerKind::Press, "Menu_btfun", main_.handler([](Main& m) { m.Menu_btfun(); }));
}

void LevelHost::showControls(bool on) {
  for (const char* name : kControls) main_.part(name).visible = on;
}

void LevelHost::startFuncw() {
  HttpFetch* fetch = runtime().fetch;
  if (!fetch) return;
  if (location_.empty()) {
    log::warn("level host: level " + std::to_string(main_.lev) + " has no location (check the settings)");
    return;
  }
  const std::uint64_t visit = visit_;
  FetchRequest request;
  request.url = location_;
  // The cap from the settings wins over the loader's own limit; with neither, the request keeps
  // its default.
  if (const Settings* settings = runtime().settings; settings && settings->has("packageSizeCap")) {
    request.maxBytes = static_cast<std::uint64_t>(settings->number("packageSizeCap"));
  } else if (PackageLoader* loader = runtime().packages) {
    request.maxBytes = loader->options().maxBytes;
  }
  auto current = [this, visit] { return visit == visit_; };
  std::weak_ptr<DisplayObject> self = main_.weak_from_this();
  // This object lives inside Main, so `this` may be touched only once the lock has shown Main
  // alive. The order of the two tests matters: current() already reads `visit_` through `this`.
  request.onProgress = [self, current, this](std::uint64_t loaded, std::optional<std::uint64_t> total) {
    if (self.lock() && current()) progressHandler(loaded, total);
  };
  request.onComplete = [self, current, this](FetchResult result) {
    if (self.lock() && current()) {
      // Cleared before the result is handled, so that an abandon further down does not abort a
      // fetch that is already over.
      fetch_ = 0;
      onBytesComplete(std::move(result));
    }
  };
  fetch_ = fetch->start(std::move(request));
}

int LevelHost::barFrame(std::uint64_t loaded, std::optional<std::uint64_t> total) {
  if (!total || *total == 0) return 1;
  // The product is taken in double, so a large byte count cannot overflow. 300 of 1200 gives frame
  // 25, 0 of 1200 is raised to 1, and 1500 of 1200 is cut from 125 to 100.
  const double percent = std::round(static_cast<double>(loaded) * 100.0 / static_cast<double>(*total));
  return static_cast<int>(std::clamp(percent, 1.0, 100.0));
}

void LevelHost::progressHandler(std::uint64_t loaded, std::optional<std::uint64_t> total) {
  Container& loader = main_.childAs<Container>("LoaderAnim");
  loader.childAs<Clip>("loder").gotoAndStop(barFrame(loaded, total));
  loader.child("refresh_bt").visible = false;
}

void LevelHost::showRetry() {
  if (Container* loader = box(main_.find("LoaderAnim"))) {
    if (DisplayObject* retry = loader->find("refresh_bt")) retry->visible = true;
  }
}

void LevelHost::onBytesComplete(FetchResult result) {
  if (oneVar1) return;
  const int level = main_.lev;
  if (!result.ok()) {
    // Whatever went wrong (a missing file, a server error, a dead or stalled server, too many
    // bytes), the player gets the retry button, as when the network is missing: never a loading
    // screen with no way on.
    if (result.error == FetchError::TooLarge) {
      log::warn("level host: level " + std::to_string(level) + " from " + location_ + " is over the size cap");
    } else {
      log::warn("level host: level " + std::to_string(level) + " could not be fetched from " + location_ + ": " +
                fetchErrorName(result.error) + (result.message.empty() ? "" : " (" + result.message + ")"));
    }
    showRetry();
    return;
  }
  // From here on another result in this visit is ignored, even when the load below fails; only a
  // new enter clears the flag.
  oneVar1 = true;
  PackageLoader* loader = runtime().packages;
  if (!loader) {
    log::error("level host: no package loader in this run");
    return;
  }
  LoadRequest request;
  request.level = level;
  request.bytes = std::move(result.bytes);
  request.remote = remote_;
  LoadResult loaded = loader->load(request);
  // The package now lives in its own memory file: the fetched copy goes before its scene and root
  // are built, so the load's high point holds the package once, not twice.
  std::vector<std::uint8_t>().swap(request.bytes);
  if (!loaded.ok()) {
    // The loader said why in one line; nothing of the package ran.
    showRetry();
    return;
  }
  std::shared_ptr<Clip> root = loaded.package->makeRoot();
  if (!root) {
    log::warn("level host: level " + std::to_string(level) + " made no root clip");
    // `package_` does not hold the package yet, so abandon would not reach it: it has to be
    // unloaded here.
    loaded.package->unload();
    showRetry();
    return;
  }
  {
    // The package's first frame runs now, before the shell attaches it (a factory may have run it).
    DomainScope in(loaded.package->domain());
    root->enterFirstFrame();
  }
  loaded.package->setRemoveClips([](const std::shared_ptr<Clip>& r) {
    // A null clip, or one that has no parent any more, is left alone.
    if (r && r->parent()) r->parent()->removeChild(r.get());
  });
  // Until the delay below has run, loading() is true and levelRoot() still gives null.
  package_ = std::move(loaded.package);
  // The end of the load arrives as its own event, on the next frame.
  if (Scheduler* clock = runtime().scheduler) {
    const std::uint64_t visit = visit_;
    attachDelay_ = clock->delay(1, main_.later([this, visit](Main&) {
      // The id is spent once the delay fires; zeroing it keeps a later abandon from cancelling it.
      attachDelay_ = 0;
      if (visit == visit_) onChildComplete();
    }));
  } else {
    onChildComplete();
  }
}

void LevelHost::onChildComplete() {
  if (!package_ || attached_ || !package_->root()) return;
  // A shared copy, which keeps the root alive through the attach whatever happens to the package
  // meanwhile.
  std::shared_ptr<Clip> root = package_->root();
  Container& host = main_.childAs<Container>("mc");
  // Set before addChild, so that level code running while the root is added already finds
  // levelRoot() and gameClip().
  attached_ = true;
  host.addChild(root);  // the level root links the shell here
  if (DisplayObject* loader = main_.find("LoaderAnim")) {
    loader->visible = false;
    if (Clip* clip = loader->asClip()) clip->gotoAndStop(1);
  }
  // The no-network badge shown while the level loaded would lie over the level's bar: never over
  // a running level.
  if (DisplayObject* offline = main_.find("netcheck")) offline->visible = false;
  if (Stage* stage = runtime().stage) {
    // Registered under the name that abandon uses to take the poll off again.
    stage->addEnterFrame(kPoll, main_.later([](Main& m) { m.levelHost().checkLastFrame(); }), main_.weak_from_this());
  }
  main_.stopAll();
  if (Scheduler* clock = runtime().scheduler) {
    const std::uint64_t visit = visit_;
    // Everything was silenced just above; the music waits 1000 ms and starts only if the visit is
    // still the same.
    musicDelay_ = clock->delay(kMusicDelayMs, main_.later([this, visit](Main&) {
      musicDelay_ = 0;
      if (visit == visit_) soundfun();
    }));
  }
}

void LevelHost::soundfun() {
  Container* options = box(main_.find("optionPanel"));
  if (options) {
    if (Clip* effects = dynamic_cast<Clip*>(options->find("sound_mc"))) effects->gotoAndStop(main_.soundfxOff ? 2 : 1);
  }
  // With music on, `mute_mc` is left as it is; only the muted case moves it, to frame 2.
  if (!main_.muteVar) {
    main_.startMusic();
    return;
  }
  main_.stopMusic();
  if (options) {
    if (Clip* music = dynamic_cast<Clip*>(options->find("mute_mc"))) music->gotoAndStop(2);
  }
}

Clip* LevelHost::levelRoot() const { return attached_ && package_ ? package_->root().get() : nullptr; }

Clip* LevelHost::gameClip() const {
  Clip* root = levelRoot();
  if (!root) return nullptr;
  DisplayObject* game = root->find("gameMc");
  return game && game->asClip() ? game->asClip() : root;
}

void LevelHost::checkLastFrame() {
  Clip* game = gameClip();
  if (!game) return;
  // The label is a copy because complete() unloads the package, after which `game` must not be
  // used.
  const std::string label = game->currentLabel();
  if (label != "start") showControls(true);
  if (label == "end") complete();
}

void LevelHost::complete() {
  const int n = main_.lev;
  // The package is unloaded while its root still hangs under the host clip, which is emptied only
  // afterwards. The level number is taken before both.
  abandon();
  main_.childAs<Container>("mc").removeAllChildren();

  ParkFields& p = main_.park;
  // Only finishing the level that Index stands on moves it: with Index 5, level 5 makes it 6,
  // while a replay of level 3 leaves it at 5.
  if (p.Index == n) {
    p.Index = n + 1;
    main_.storeobject();
    main_.storeobject1();
  }
  // Both arrays are indexed by the level number itself. For n equal to kMapSlots there is no next
  // slot, so only `flevelopen` is set.
  if (n + 1 <= kMapSlots) p.levelopen[static_cast<std::size_t>(n + 1)] = true;
  if (n >= 1 && n <= kMapSlots) p.flevelopen[static_cast<std::size_t>(n)] = true;
  main_.storeobject1();
  main_.storeobject();
  main_.gotoAndStop("levelpage1");
}

void LevelHost::levelSelectfun() {
  // Unlike complete(), this way out records no progress.
  abandon();
  if (Container* host = box(main_.find("mc"))) host->removeAllChildren();
  main_.gotoAndStop("levelpage1");
}

void LevelHost::refreshbtn() {
  abandon();
  if (Container* loader = box(main_.find("LoaderAnim"))) {
    if (DisplayObject* retry = loader->find("refresh_bt")) retry->visible = false;
  }
  main_.gotoAndStop("refreshpage");
}

void LevelHost::abandon() {
  // Raised before anything is torn down, so a callback set off by the abort or the unload already
  // counts as outdated. With nothing pending the remaining steps find zero ids and no package, so
  // repeated calls do no harm.
  ++visit_;
  if (fetch_ != 0) {
    if (HttpFetch* fetch = runtime().fetch) fetch->abort(fetch_);
    fetch_ = 0;
  }
  if (Scheduler* clock = runtime().scheduler) {
    if (attachDelay_) clock->cancel(attachDelay_);
    if (musicDelay_) clock->cancel(musicDelay_);
  }
  attachDelay_ = musicDelay_ = 0;
  if (Stage* stage = runtime().stage) stage->removeEnterFrame(kPoll);
  unloadPackage();
}

void LevelHost::unloadPackage() {
  attached_ = false;
  if (!package_) return;
  // Moved to a local with `attached_` already false: a call back into the host during the unload
  // finds no level root and cannot unload the package a second time.
  std::unique_ptr<LoadedPackage> package = std::move(package_);
  package->unload();
}

}  // namespace keyhole::shell

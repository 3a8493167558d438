/*
 * Builds the app shell and routes its frames. onCreated makes the map and host helpers, registers
 * one script per screen, loads the player's fields and sets up adverts; the frame 1 script then
 * hooks up the lifecycle events and may jump straight to a level. Listeners and delayed calls hold
 * the shell weakly, through handler, later or a weak pointer of their own, so a late call after
 * its end does nothing.
 */
#include "shell/Main.h"

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/host/Lifecycle.h"
#include "platform/host/PlayHooks.h"
#include "platform/store/StoreRegistry.h"
#include "shell/LevelHost.h"
#include "shell/LevelMap.h"

namespace keyhole::shell {

Main* findMain(const DisplayObject* from) { return dynamic_cast<Main*>(findShell(from)); }

Main::Main() = default;

// host_ is null if onCreated never ran. The body runs before the members and the Clip base are
// destroyed, so the host can still reach both.
Main::~Main() {
  // A level still hosted goes first, while its clips are still under this timeline.
  if (host_) host_->shutdown();
}

void Main::onCreated() {
  // Made before the scripts are registered, since these and levelMap() use the pointers without a
  // null check.
  map_ = std::make_unique<LevelMap>(*this);
  host_ = std::make_unique<LevelHost>(*this);

  // 1. The screens' scripts.
  addFrameScript(1, [this] { startUp(); });
  addFrameScript(2, [this] { mainPage(false); });
  addFrameScript(3, [this] { mainPage(true); });
  addFrameScript(4, [this] { map_->enter(); });
  addFrameScript(5, [this] { mainPage(true); });
  addFrameScript(7, [this] { host_->enter(); });
  // The retry frame shows nothing of its own but jumps on; with the default currentpageno of 7 it
  // leads to the host screen's frame.
  addFrameScript(9, [this] { gotoAndStop(currentpageno); });

  // 2. The back key.
  if (Stage* stage = runtime().stage) {
    std::weak_ptr<DisplayObject> self = weak_from_this();
    stage->addKeyListener("handleKeys", [self](KeyEvent& e) {
      if (auto alive = self.lock()) static_cast<Main*>(alive.get())->handleKeys(e);
    });
  }

  // 3. The player's store: stored values over the initial ones.
  if (StoreRegistry* stores = runtime().stores) {
    // Without a store, park keeps its initial values and the game still starts.
    park_ = stores->open("park");
    if (park_) readPark(*park_, park);
  }

  // 4. Input is touch points already: every control reacts to press, release or click.
  // 5. The native services need no set-up on this platform.
  // 6. Adverts.
  initAds();
}

// Only notes the level; startUp acts on it, so this must come before frame 1 runs. 0 means no
// choice and passes silently, while -1 or 83 is logged and ignored.
void Main::configureStart(int level) {
  if (level == 0) return;
  if (level < 1 || level > kLastLevel) {
    log::warn("--level " + std::to_string(level) + " is not a level from 1 to " + std::to_string(kLastLevel) +
              "; starting normally");
    return;
  }
  startLevel_ = level;
}

void Main::registerPlayHooks() {
  PlayHooks* hooks = runtime().playHooks;
  if (!hooks) return;
  std::weak_ptr<DisplayObject> self = weak_from_this();
  auto main = [self]() -> Main* {
    auto alive = self.lock();
    return alive ? static_cast<Main*>(alive.get()) : nullptr;
  };
  hooks->setShellTimeline([main]() -> Clip* { return main(); });
  // Prefers the hosted level's clip and falls back to the shell when no level is attached.
  hooks->setDefaultClip([main]() -> Clip* {
    Main* m = main();
    if (!m) return nullptr;
    Clip* game = m->hostedGameClip();
    return game ? game : m;
  });
  hooks->setCoins([main]() -> std::optional<long long> {
    Main* m = main();
    if (!m) return std::nullopt;
    return m->park.coinPoint;
  });
}

void Main::startUp() {
  init1();
  part("netcheck").visible = false;
  DisplayObject& cont = part("continue_btn");
  cont.visible = false;
  cont.buttonMode = true;
  cont.addListener(PointerKind::Click, "continue_btnfun", handler([](Main& m) { m.continue_btnfun(); }));
  stop();
  // The stage is stretched to the window on both axes by the front end (exact fit).
  if (Lifecycle* life = runtime().lifecycle) {
    life->setIdleThresholdMs(kIdleMs);
    life->addListener(LifecycleEvent::Idle, "userIdele", later([](Main& m) { m.userIdele(); }));
    life->addListener(LifecycleEvent::UserPresent, "userActive", later([](Main& m) { m.userActive(); }));
    life->addListener(LifecycleEvent::Deactivate, "deActivate", later([](Main& m) { m.deActivate(); }));
    life->addListener(LifecycleEvent::Activate, "activate", later([](Main& m) { m.activate(); }));
  }
  requestTrackingAndConsent();
  // Comes last, so that the listeners and the consent request are in place before the screen
  // changes. Clearing startLevel_ makes the jump happen once, even if frame 1 runs again.
  if (startLevel_ > 0) {
    lev = startLevel_;
    startLevel_ = 0;
    gotoAndStop("game");
  }
}

void Main::mainPage(bool stopSound) {
  stop();
  if (stopSound) stopAll();
}

void Main::continue_btnfun() {
  part("continue_btn").visible = false;
  gotoAndStop(2);
}

void Main::nexttxtfunm() {
  part("langpanel").visible = false;
  if (DisplayObject* dialog = find("gamesClose_mc");
      dialog && dialog->asClip() && dialog->asClip()->hasLabel("refresh")) {
    dialog->asClip()->gotoAndStop("refresh");
  }
  // On the host screen the way to the map goes through the host, which has a level to deal with;
  // elsewhere a plain jump is enough.
  if (currentLabel() == "game") {
    host_->levelSelectfun();
  } else {
    gotoAndStop("levelpage1");
  }
}

DisplayObject* Main::LoaderAnim() { return find("LoaderAnim"); }

Clip* Main::hostedGameClip() const { return host_ ? host_->gameClip() : nullptr; }

// A child of the wrong type raises the same MissingChild as an absent one. this->name() is spelled
// out because the parameter hides the method.
Clip& Main::clipPart(const std::string& name) const {
  Clip* clip = child(name).asClip();
  if (!clip) throw MissingChild(this->name() + "." + name + " is not a clip");
  return *clip;
}

TextField& Main::textPart(const std::string& name) const { return childAs<TextField>(name); }

void Main::setText(const std::string& name, int value) const { textPart(name).text = std::to_string(value); }

// The weak pointer neither keeps the shell alive nor dangles. Not for use in the constructor:
// weak_from_this is still empty there, and the callback would never run fn.
std::function<void(PointerEvent&)> Main::handler(std::function<void(Main&)> fn) {
  std::weak_ptr<DisplayObject> self = weak_from_this();
  return [self, fn = std::move(fn)](PointerEvent&) {
    if (auto alive = self.lock()) fn(*static_cast<Main*>(alive.get()));
  };
}

// Guards only against the shell's end, not a change of screen; fn must check the frame itself, as
// LevelMap::delay1 does.
std::function<void()> Main::later(std::function<void(Main&)> fn) {
  std::weak_ptr<DisplayObject> self = weak_from_this();
  return [self, fn = std::move(fn)] {
    if (auto alive = self.lock()) fn(*static_cast<Main*>(alive.get()));
  };
}

// Does not look at muteVar, so callers have to test or clear the switch first.
void Main::startMusic() {
  if (Audio* audio = runtime().audio) audio->playMusic("bgSound", 1.0, true);
}

void Main::stopMusic() {
  if (Audio* audio = runtime().audio) audio->stopMusic();
}

void Main::stopAll() {
  if (Audio* audio = runtime().audio) audio->stopAll();
}

}  // namespace keyhole::shell

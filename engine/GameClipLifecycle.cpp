// The game clip from its title to its end: the title buttons, the choice between a new and a saved
// game, the set-up frame, the start of play and the end routine.

#include "engine/GameClip.h"
#include "engine/LevelPlayHooks.h"

#include "engine/LevelRoot.h"
#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/links/LinkOpener.h"
#include "platform/settings/Settings.h"

namespace keyhole {

namespace {

// Arms a click handler with a hand cursor; a missing control is a content fault, logged, and the
// calling script goes on.
void wireClick(Container& in, const std::string& name, const std::string& key, std::function<void()> fn) {
  DisplayObject* control = in.find(name);
  if (!control) {
    log::warn(in.name() + ": no control " + name + " for " + key);
    return;
  }
  control->buttonMode = true;
  control->addListener(PointerKind::Click, key, [fn = std::move(fn)](PointerEvent&) { fn(); });
}

void unwireClick(DisplayObject* control, const std::string& key) {
  if (control) control->removeListener(PointerKind::Click, key);
}

void setVisible(DisplayObject* o, bool visible) {
  if (o) o->visible = visible;
}

}  // namespace

void GameClip::onCreated() {
  auto addScript = [this](const char* label, void (GameClip::*script)()) {
    int frame = frameOf(label);
    if (frame == 0) {
      log::warn(name() + ": the game clip has no frame \"" + label + "\"");
      return;
    }
    addFrameScript(frame, [this, script] { (this->*script)(); });
  };
  addScript("start", &GameClip::titleFrame);
  addScript("game", &GameClip::setupFrame);
  addScript("end", &GameClip::endFrame);
  // Play scripts read this level's flags and find its inventory slots through these hooks.
  registerLevelPlayHooks(*this);
}

// Each handler holds the clip weakly: a handler left on the stage never reaches a clip that is gone.
#define KEYHOLE_SELF_CALL(call)                                   \
  [self = std::weak_ptr<DisplayObject>(weak_from_this()), this] { \
    if (!self.expired() && !destroyed()) call;                    \
  }

void GameClip::titleFrame() {
  stop();
  // The effect volume is fixed (kEffectVolume); the effect channel starts empty.
  subSoundChannel = kNoChannel;
  Data::setStageIns(*this);
  store_.open(level());
  wireClick(*this, "play_btn", "playfun", KEYHOLE_SELF_CALL(playfun()));
  wireClick(*this, "continue_btn", "continuefun", KEYHOLE_SELF_CALL(continuefun()));
  wireClick(*this, "more1", "ostrelClick", KEYHOLE_SELF_CALL(ostrelClick()));
  if (!store_.saved()) {
    Data::resets();
    setVisible(find("continue_btn"), false);
  } else {
    sharedfun();
    setVisible(find("continue_btn"), true);
  }
}

void GameClip::newGame() {
  Data::resets();
  store_.clear();
}

void GameClip::playfun() {
  playsound("but1");
  if (!store_.saved()) {
    newGame();
    gotoAndStop("game");
    return;
  }
  setVisible(find("play_btn"), false);
  setVisible(find("continue_btn"), false);
  DisplayObject* panel = find("continue_btn1");
  if (!panel || !panel->asContainer()) {
    log::warn(name() + ": no continue panel continue_btn1");
    return;
  }
  panel->visible = true;
  wireClick(*panel->asContainer(), "continue_btn", "continuefun", KEYHOLE_SELF_CALL(continuefun()));
  wireClick(*panel->asContainer(), "play_btn", "playfun1", KEYHOLE_SELF_CALL(playfun1()));
}

void GameClip::playfun1() {
  playsound("but1");
  newGame();
  gotoAndStop("game");
}

void GameClip::continuefun() {
  playsound("but1");
  gotoAndStop("game");
}

void GameClip::ostrelClick() {
  playsound("but1");
  const Settings* settings = runtime().settings;
  if (!settings || !runtime().links) return;
  try {
    runtime().links->open(settings->string("developerPageLink"));
  } catch (const SettingsError& e) {
    log::warn(std::string("more games: ") + e.what());
  }
}

void GameClip::setupFrame() {
  stop();
  clicked = false;
  itemcount = Inventory::kSlots;
  inventory_.invcnt = 0;
  inventory_.xpos.assign(1, 0.0);
  inventory_.ypos.assign(1, 0.0);
  dragMc.reset();
  timeCount = 0;
  min.clear();
  sec.clear();
  if (timer_ != 0 && runtime().scheduler) runtime().scheduler->cancel(timer_);
  timer_ = 0;
  if (store_.saved() && store_.has("timeCount")) timeCount = store_.storedTimeCount();
  if (Scheduler* clock = runtime().scheduler) {
    startDelay_ = clock->delay(kStartDelayMs, shared_from_this(), KEYHOLE_SELF_CALL(startfun()));
  } else {
    log::warn(name() + ": no scheduler; play starts at once");
    startfun();
  }
  setVisible(find("hintbox"), false);
  // Both switches start every load on frame 1 (on), standing still.
  if (Clip* music = childClip("mutebtn")) music->gotoAndStop(1);
  if (Clip* effects = childClip("soundbtn")) effects->gotoAndStop(1);
  pausemusic = false;
}

void GameClip::startfun() {
  startDelay_ = 0;
  dumobj = nullptr;
  setVisible(find("name_txt"), false);
  setVisible(find("pauseBg"), false);
  navigator_ = makeNavigator();
  dragger_ = makeDragger();
  arrangeinventary();

  std::weak_ptr<DisplayObject> self = weak_from_this();
  if (Stage* st = stage() ? stage() : runtime().stage) {
    st->addListener(PointerKind::Click, "zoomfun", [self, this](PointerEvent& e) {
      if (!self.expired() && !destroyed()) zoomfun(e);
    });
    st->addListener(PointerKind::Release, "upfun", [self, this](PointerEvent& e) {
      if (!self.expired() && !destroyed()) upfun(e);
    });
    st->addLeaveListener("leavefun", [self, this] {
      if (!self.expired() && !destroyed()) leavefun();
    });
  }
  wireClick(*this, "mutebtn", "mute_fun", KEYHOLE_SELF_CALL(mute_fun()));
  wireClick(*this, "soundbtn", "sound_fun", KEYHOLE_SELF_CALL(sound_fun()));
  wireClick(*this, "pausebtn", "pause_fun", KEYHOLE_SELF_CALL(pause_fun()));
  if (DisplayObject* down = pageButton("downbtn")) {
    down->buttonMode = true;
    down->addListener(PointerKind::Click, "down_Fun", [self, this](PointerEvent&) {
      if (!self.expired() && !destroyed()) down_Fun();
    });
  }
  if (DisplayObject* up = pageButton("upbtn")) {
    up->buttonMode = true;
    up->addListener(PointerKind::Click, "up_Fun", [self, this](PointerEvent&) {
      if (!self.expired() && !destroyed()) up_Fun();
    });
  }
  if (Scheduler* clock = runtime().scheduler) {
    timer_ = clock->every(kTimerMs, KEYHOLE_SELF_CALL(timerFun()), self);
  }
  gotoAndStop(isResumableView(Data::currentlabel) ? Data::currentlabel : std::string("main1"));
}

bool GameClip::timerRunning() const {
  return timer_ != 0 && runtime().scheduler && runtime().scheduler->pending(timer_);
}

void GameClip::removel() {
  inventory_.removeHandlers();
  if (Stage* st = stage() ? stage() : runtime().stage) {
    st->removeListener(PointerKind::Click, "zoomfun");
    st->removeListener(PointerKind::Release, "upfun");
    st->removeLeaveListener("leavefun");
  }
  unwireClick(find("mutebtn"), "mute_fun");
  unwireClick(find("pausebtn"), "pause_fun");
  unwireClick(pageButton("downbtn"), "down_Fun");
  unwireClick(pageButton("upbtn"), "up_Fun");
  if (timer_ != 0 && runtime().scheduler) runtime().scheduler->cancel(timer_);
  timer_ = 0;
  // A picture still flying or dragged has nowhere to go now; its unit is already saved.
  inventory_.dropFlights();
  if (dragMc) {
    dragMc->stopDrag();
    if (Container* p = dragMc->parent()) p->removeChild(dragMc.get());
    dragMc.reset();
  }
  clicked = false;
  gotoAndStop("end");
}

void GameClip::endFrame() {
  stop();
  Data::resets();
  store_.clear();
}

#undef KEYHOLE_SELF_CALL

}  // namespace keyhole

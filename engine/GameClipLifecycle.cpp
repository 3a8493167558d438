// The game clip from its title to its end: the title buttons, the choice between a new and a saved
// game, the set-up frame, the start of play and the end routine.

#include "engine/GameClip.h"
#include "engine/LevelPlayHooks.h"
#include "engine/LevelRoot.h"
#include "engine/chrome/ChromeLinks.h"
#include "levelstate/Data.h"
#include "platform/core/Domain.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"

namespace keyhole {

namespace {

// Arms a click handler with a hand cursor on `control`, when there is one; the handler lives as long
// as `owner` (the game clip) does.
void armClick(DisplayObject* control, const std::string& key, const DisplayObject& owner, std::function<void()> fn) {
  if (!control) return;
  control->buttonMode = true;
  control->addListener(
      PointerKind::Click, key, [fn = std::move(fn)](PointerEvent&) { fn(); }, owner);
}

// The same on a named child; a missing control is a content fault, logged, and the calling script
// goes on.
void wireClick(Container& in, const std::string& name, const std::string& key, const DisplayObject& owner,
               std::function<void()> fn) {
  DisplayObject* control = in.find(name);
  if (!control) log::warn(in.name() + ": no control " + name + " for " + key);
  armClick(control, key, owner, std::move(fn));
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
  if (definition_) addViewScripts(*this, *definition_);
  // The package's unload: every earned write still waiting for its delay is made before the
  // level's last save.
  domain::atCancel(domain(), [game = weak_from_this()] {
    if (auto held = game.lock()) static_cast<GameClip&>(*held).pending_.runAll();
  });
  // Play scripts read this level's flags and find its inventory slots through these hooks.
  registerLevelPlayHooks(*this);
}

void GameClip::stopTimer() {
  if (timer_ != 0 && runtime().scheduler) runtime().scheduler->cancel(timer_);
  timer_ = 0;
}

void GameClip::titleFrame() {
  stop();
  // The effect volume is fixed (kEffectVolume); the effect channel starts empty.
  subSoundChannel = kNoChannel;
  Data::setStageIns(*this);
  store_.open(level());
  wireClick(*this, "play_btn", "playfun", *this, [this] { playfun(); });
  wireClick(*this, "continue_btn", "continuefun", *this, [this] { continuefun(); });
  wireClick(*this, "more1", "ostrelClick", *this, [this] { ostrelClick(); });
  if (!store_.saved()) {
    Data::resets();
    setVisible(find("continue_btn"), false);
  } else {
    sharedfun();
    setVisible(find("continue_btn"), true);
  }
}

void GameClip::newGame() {
  pending_.clear();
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
  wireClick(*panel->asContainer(), "continue_btn", "continuefun", *this, [this] { continuefun(); });
  wireClick(*panel->asContainer(), "play_btn", "playfun1", *this, [this] { playfun1(); });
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

// "More games": the developer's page, opened like the chrome's link buttons.
void GameClip::ostrelClick() { chrome::openLink(*this, "developerPageLink"); }

void GameClip::setupFrame() {
  stop();
  if (dragger_) dragger_->abandon();
  inventory_.invcnt = 0;
  inventory_.xpos.assign(1, 0.0);
  inventory_.ypos.assign(1, 0.0);
  timeCount = 0;
  gameScore = 0;
  min_.clear();
  sec_.clear();
  stopTimer();
  if (store_.saved() && store_.has("timeCount")) timeCount = store_.storedTimeCount();
  if (store_.saved() && store_.has("gameScore")) gameScore = store_.storedGameScore();
  if (Scheduler* clock = runtime().scheduler) {
    clock->delay(kStartDelayMs, shared_from_this(), [this] { startfun(); });
  } else {
    log::warn(name() + ": no scheduler; play starts at once");
    startfun();
  }
  setVisible(find("hintbox"), false);
  // Hidden, the hint box stands still; a hint shows its own frame (showHint).
  if (Clip* box = childClip("hintbox")) box->stop();
  // Both switches start every load on frame 1 (on), standing still.
  if (Clip* music = childClip("mutebtn")) music->gotoAndStop(1);
  if (Clip* effects = childClip("soundbtn")) effects->gotoAndStop(1);
  pausemusic = false;
}

void GameClip::startfun() {
  setVisible(find("name_txt"), false);
  setVisible(find("pauseBg"), false);
  navigator_ = makeNavigator();
  dragger_ = makeDragger();
  inventory_.arrangeinventary();

  if (Stage* st = anyStage()) {
    // The stage outlives the game clip: its handlers of play go with the clip. Without a
    // definition's navigator or dragger, taps and drags do nothing.
    st->addListener(
        PointerKind::Click, "zoomfun",
        [this](PointerEvent& e) {
          if (navigator_) navigator_->zoomfun(e);
        },
        *this);
    st->addListener(
        PointerKind::Release, "upfun",
        [this](PointerEvent& e) {
          if (dragger_) dragger_->upfun(e);
        },
        *this);
    st->addLeaveListener(
        "leavefun",
        [this] {
          if (dragger_) dragger_->leavefun();
        },
        *this);
  }
  wireClick(*this, "mutebtn", "mute_fun", *this, [this] { mute_fun(); });
  wireClick(*this, "soundbtn", "sound_fun", *this, [this] { sound_fun(); });
  wireClick(*this, "pausebtn", "pause_fun", *this, [this] { pause_fun(); });
  // Page buttons may be on the game clip or in its bar; a content without them pages nothing.
  armClick(pageButton("downbtn"), "down_Fun", *this, [this] { inventory_.down_Fun(); });
  armClick(pageButton("upbtn"), "up_Fun", *this, [this] { inventory_.up_Fun(); });
  if (Scheduler* clock = runtime().scheduler) {
    timer_ = clock->every(
        kTimerMs, [this] { timerFun(); }, weak_from_this());
  }
  gotoAndStop(isResumableView(Data::currentlabel) ? Data::currentlabel : std::string("main1"));
}

bool GameClip::timerRunning() const {
  return timer_ != 0 && runtime().scheduler && runtime().scheduler->pending(timer_);
}

void GameClip::removel() {
  // A seed goal's door held input off until now.
  if (Data::inputHeldOff()) {
    Data::releaseInputHold();
    Data::enabletrue();
  }
  inventory_.removeHandlers();
  if (Stage* st = anyStage()) {
    st->removeListener(PointerKind::Click, "zoomfun");
    st->removeListener(PointerKind::Release, "upfun");
    st->removeLeaveListener("leavefun");
  }
  unwireClick(find("mutebtn"), "mute_fun");
  unwireClick(find("pausebtn"), "pause_fun");
  unwireClick(pageButton("downbtn"), "down_Fun");
  unwireClick(pageButton("upbtn"), "up_Fun");
  stopTimer();
  // A picture still flying or dragged has nowhere to go now; its unit is already saved.
  inventory_.dropFlights();
  if (dragger_) dragger_->abandon();
  gameScore = scoreFor(timeCount);
  store_.set("gameScore", static_cast<double>(gameScore));
  gotoAndStop("end");
}

std::int64_t GameClip::scoreFor(std::int64_t seconds) {
  constexpr std::int64_t kScoreTimesSeconds = 150 * 10000;
  return seconds > 0 ? kScoreTimesSeconds / seconds : 0;
}

void GameClip::endFrame() {
  stop();
  // The level is over: a success still waiting for its delay has nothing left to write into.
  pending_.clear();
  Data::resets();
  store_.clear();
}

}  // namespace keyhole

/*
 * Runs level 1's four special clips as small state machines driven by frame scripts. onCreated()
 * reads the params and attaches the scripts; frame 1 then looks at the level state and either
 * rests or jumps to the look that state calls for. Taps and drops move a clip on from there, and
 * what must outlast the visit is written to the level's flags, because the clip's own fields are
 * filled afresh from the params.
 */
#include "levels/level01/Level01Clips.h"

#include "engine/GameClip.h"
#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole::level01 {

namespace {

// Arms `part` with a click handler that runs only while `owner` is alive.
void armClick(Clip& owner, DisplayObject* part, const std::string& key, std::function<void()> fn) {
  // A missing part is passed over, so callers can hand in the result of find() unchecked.
  if (!part) return;
  part->buttonMode = true;
  part->addListener(
      PointerKind::Click, key, [fn = std::move(fn)](PointerEvent&) { fn(); }, owner);
}

// An empty name, as when the param was left out, counts as a flag that is not set.
bool setFlag(const std::string& name) { return !name.empty() && Data::flag(name); }

}  // namespace

// ---------------------------------------------------------------------------------------------

void OpeningTarget::onCreated() {
  flag_ = puzzles::positiveParam(*this, "flag");
  openWhen_ = paramString("openWhen");
  rest_ = puzzles::positiveParam(*this, "restFrames");
  // The wobble needs frame 2 for tapFrame() and the last frame for the end script, so the rest
  // frame must lie strictly between them: in a 40-frame clip, 3 to 39. With 0 neither wobble
  // script is attached, and a tap plays on to the last frame.
  if (rest_ <= 2 || rest_ >= totalFrames()) rest_ = 0;
  hotspot_ = paramString("hotspot");
  hotspotSpentBy_ = paramString("hotspotSpentBy");
  addFrameScript(1, [this] { firstFrame(); });
  if (rest_ != 0) {
    addFrameScript(2, [this] { tapFrame(); });
    addFrameScript(rest_, [this] { gotoAndStop(1); });
  }
  addFrameScript(totalFrames(), [this] { lastFrameScript(); });
}

void OpeningTarget::firstFrame() {
  stop();
  armClick(*this, find("mc"), "mcfun", [this] {
    // A tap wobbles the patch from rest; a tap during the wobble or the opening changes nothing.
    if (currentFrame() == 1) play();
  });
  // A patch opened by a drop on an earlier visit goes straight to its open look without replaying
  // the opening.
  if (flag_ != 0 && Data::obj_hit[flag_]) gotoAndStop(totalFrames());
}

// Runs on the first frame after a tap's play(), so the flag is read at the time of the tap and not
// when the view was entered.
void OpeningTarget::tapFrame() {
  // Opened this way the patch is not remembered: the next visit rests closed again.
  if (setFlag(openWhen_)) gotoAndStop(totalFrames());
}

void OpeningTarget::lastFrameScript() {
  stop();
  Data::enabletrue();
  // The hotspot is looked up here, on the open frame, and hidden only when its spending flag is
  // set; otherwise it stays as the scene has it.
  if (!hotspot_.empty() && setFlag(hotspotSpentBy_)) {
    if (DisplayObject* spot = find(hotspot_)) spot->visible = false;
  }
}

// ---------------------------------------------------------------------------------------------

void ReturningTarget::onCreated() {
  flag_ = puzzles::positiveParam(*this, "flag");
  room_ = paramString("room");
  returnFrame_ = puzzles::positiveParam(*this, "returnFrame");
  // Without the param the frame before the last is used: 29 in a 30-frame clip. In a two-frame
  // clip this gives 1, which the range test below turns down, so no return is attached.
  if (returnFrame_ == 0) returnFrame_ = totalFrames() - 1;
  const int last = totalFrames();
  addFrameScript(1, [this, last] {
    stop();
    // Jumping to the end passes over the return frame, so a later visit to the close-up does not
    // send the player out again.
    if (flag_ != 0 && Data::obj_hit[flag_]) gotoAndStop(last);
  });
  if (returnFrame_ > 1 && returnFrame_ < last) {
    addFrameScript(returnFrame_, [this] {
      GameClip* game = puzzles::gameOf(*this);
      if (!game || room_.empty()) return;
      // The label is tested first, so a misspelt `room` leaves the player in the close-up with a
      // warning.
      if (!game->hasLabel(room_)) {
        log::warn(puzzles::describe(*this, "ReturningTarget") + ": the game clip has no view " + room_);
        return;
      }
      game->gotoAndStop(room_);  // leaves the close-up, and this clip with it
    });
  }
  addFrameScript(last, [this] {
    stop();
    Data::enabletrue();
  });
}

// ---------------------------------------------------------------------------------------------

void PotContents::onCreated() {
  const std::string who = puzzles::describe(*this, "PotContents");
  flag_ = puzzles::positiveParam(*this, "flag");
  taken_ = puzzles::positiveParam(*this, "takenFlag");
  open_ = puzzles::positiveParam(*this, "openFrame");
  item_ = puzzles::positiveParam(*this, "item");
  object_ = puzzles::positiveParam(*this, "object");
  if (open_ <= 1 || open_ >= totalFrames()) {
    log::warn(who + ": params openFrame must lie between frame 1 and the last frame");
    // With 0 no open frame is attached and firstFrame() never jumps to one.
    open_ = 0;
  }
  addFrameScript(1, [this] { firstFrame(); });
  if (open_ != 0) addFrameScript(open_, [this] { openFrame(); });
  addFrameScript(totalFrames(), [this] { lastFrameScript(); });
}

void PotContents::firstFrame() {
  stop();
  if (open_ != 0 && flag_ != 0 && Data::obj_hit[flag_]) gotoAndStop(open_);
  // Tested after the open flag so that it wins: with both flags set the clip ends on its last
  // frame, not on the one offering the content.
  if (taken_ != 0 && Data::obj_hit[taken_]) gotoAndStop(totalFrames());
}

void PotContents::openFrame() {
  stop();
  Data::enabletrue();
  // firstFrame() can send the clip here before it tests the taken flag, so the same test here
  // keeps taken content from being armed again.
  if (taken_ != 0 && Data::obj_hit[taken_]) {
    gotoAndStop(totalFrames());
    return;
  }
  DisplayObject* part = find("mc");
  if (!part) return;
  // Two handlers, in this order: the taken mark and the rest of the animation, then the pick-up.
  armClick(*this, part, "mcfun1", [this] {
    puzzles::writeFlag(*this, "obj_hit" + std::to_string(taken_));
    play();
  });
  // The handler is stored on the part itself, so a strong pointer in it would keep the part alive
  // for good.
  std::weak_ptr<DisplayObject> partRef = part->weak_from_this();
  armClick(*this, part, "mcfun2", [this, partRef] {
    auto p = partRef.lock();
    if (!p) return;
    // Taking the handler off and hiding the part makes the pick-up happen once, even if the part
    // stays in the clip while the animation plays on.
    p->removeListener(PointerKind::Click, "mcfun2");
    p->visible = false;
    GameClip* game = puzzles::gameOf(*this);
    if (!game || item_ == 0 || object_ == 0) return;
    // A skull already taken (a damaged store) is not handed out twice.
    if (Data::obj_taken[object_]) return;
    game->playsound("itemcollect");
    game->clickFunction(item_, "obj_taken" + std::to_string(object_));
  });
}

void PotContents::lastFrameScript() {
  stop();
  Data::enabletrue();
}

// ---------------------------------------------------------------------------------------------

void TapAwayCover::onCreated() {
  flag_ = puzzles::positiveParam(*this, "flag");
  // A number the level state has no open flag for is treated as no flag: the cover still goes away
  // on a tap, but nothing is written and it is back on the next visit.
  if (flag_ != 0 && !Data::open.has(flag_)) flag_ = 0;
  if (flag_ == 0) log::warn(puzzles::describe(*this, "TapAwayCover") + ": params flag names no open flag");
  addFrameScript(1, [this] { firstFrame(); });
}

void TapAwayCover::firstFrame() {
  stop();
  if (flag_ != 0 && Data::open[flag_]) {
    visible = false;
    return;
  }
  armClick(*this, find("btn2"), "btn2fun", [this] {
    if (flag_ != 0) puzzles::writeFlag(*this, "open" + std::to_string(flag_));
    visible = false;
  });
}

}  // namespace keyhole::level01

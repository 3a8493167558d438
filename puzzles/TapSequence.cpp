/*
 * Feeds button presses to a TapSequenceCounter and shows the outcome on the meter and tiles.
 * onCreated reads the params; each entry restarts the counter and, in the socket stage, decides
 * whether the board may show; armParts then ties button b to press(b). A mismatch rewinds the
 * meter and darkens the tiles, and the last matching press starts the inherited success. Without
 * usable rules counter_ stays null and no button is armed.
 */
#include "puzzles/TapSequence.h"

#include <stdexcept>

#include "engine/GameClip.h"
#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/time/Scheduler.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

void TapSequence::onCreated() {
  PuzzleClip::onCreated();
  const std::string who = puzzles::describe(*this, "TapSequence");
  const nlohmann::json& p = params();
  try {
    rules_ = puzzles::TapSequenceRules::read(p);
    // The counter keeps a pointer to rules_, so rules_ is filled first and must outlive it.
    counter_ = std::make_unique<puzzles::TapSequenceCounter>(rules_);
  } catch (const std::invalid_argument& e) {
    log::warn(who + ": params " + e.what() + "; the puzzle takes no presses");
  }
  // Settled before the slots are read, because they count only with the prefix "v". Any other
  // value than "s" or "v" falls back to "s".
  prefix_ = paramString("prefix", "s");
  if (prefix_ != "s" && prefix_ != "v") {
    log::warn(who + ": params prefix must be \"s\" or \"v\", not \"" + prefix_ + "\"");
    prefix_ = "s";
  }
  buttons_ = puzzles::positiveParam(*this, "buttons");
  // Zero means the param gave no usable count, so the clip's own numbered parts with this prefix
  // are counted.
  if (buttons_ == 0) buttons_ = static_cast<int>(puzzles::numberedParts(*this, prefix_).size());
  const std::string kind = paramString("kind", "plain");
  tiles_ = kind == "tile";
  if (!tiles_ && kind != "plain") log::warn(who + ": params kind must be \"plain\" or \"tile\", not \"" + kind + "\"");
  board_ = paramString("board", name());
  sound_ = p.value("pressSound", true);
  meterPlays_ = p.value("meterPlays", false);
  meterFinal_ = p.value("meterFinal", false);
  litPlays_ = p.value("litPlays", false);
  // With the buttons "v" the sockets are s1 ..; with the buttons "s" the sockets are v1 .. and
  // PuzzleClip runs that stage itself.
  if (auto it = p.find("slots"); prefix_ == "v" && it != p.end() && it->is_array()) {
    for (const auto& n : *it) {
      const int hit = n.is_number_integer() ? n.get<int>() : 0;
      if (!Data::obj_hit.has(hit)) log::warn(who + ": params slots names no obj_hit flag " + n.dump());
      slots_.push_back(Data::obj_hit.has(hit) ? hit : 0);  // 0: never filled, the board stays shut
    }
    if (!slots_.empty() && playingFrame() < 2) {
      log::warn(who + ": params slots need a playing frame after the sockets");
    }
  }
}

// Reads the form from the params, so the answer does not depend on rules_ having been read.
double TapSequence::defaultDelayMs() const {
  return params().value("form", std::string("table")) == "inorder" ? kInOrderDelayMs : kTableDelayMs;
}

// Arming and disarming both take the key from here; they must agree for a handler to be found
// again.
std::string TapSequence::handlerKey() const {
  return rules_.form() == puzzles::TapSequenceRules::Form::InOrder ? "clickFun6" : "clickFun4";
}

void TapSequence::entrySteps() {
  if (counter_) counter_->restart();
  if (slots_.empty() || playingFrame() < 2) return;
  // The socket stage: filled sockets show filled; all filled shows the board.
  bool all = true;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    // The test for 0 comes first, so obj_hit is never indexed with the placeholder for a bad slot.
    // The loop goes on after an empty socket, so that later filled ones still show.
    if (slots_[i] == 0 || !Data::obj_hit[slots_[i]]) {
      all = false;
      continue;
    }
    puzzles::showLastFrame(*this, "s" + std::to_string(i + 1));
  }
  // One empty socket keeps the clip on the socket frame; a solved puzzle isn't moved to the board
  // either.
  if (all && !solved()) gotoAndStop(playingFrame());
}

void TapSequence::armParts() {
  // The meter and lit tiles rest on their frame 1 until a press moves them.
  if (DisplayObject* m = find("m1"); m && m->asClip()) m->asClip()->gotoAndStop(1);
  if (tiles_) {
    for (int b = 1; b <= buttons_; ++b) {
      if (DisplayObject* tile = find(buttonName(b)); tile && tile->asClip()) tile->asClip()->gotoAndStop(1);
    }
  }
  // Comes after the meter and tiles are put to rest, so a clip with unusable params still looks
  // unlit.
  if (!counter_) return;
  for (int b = 1; b <= buttons_; ++b) {
    DisplayObject* button = find(buttonName(b));
    if (!button) {
      log::warn(puzzles::describe(*this, "TapSequence") + ": no button " + buttonName(b));
      continue;
    }
    puzzles::armTap(*this, *button, PointerKind::Click, handlerKey(), [this, b] { press(b); });
  }
}

void TapSequence::disarmParts() {
  for (int b = 1; b <= buttons_; ++b) puzzles::disarmTap(find(buttonName(b)), PointerKind::Click, handlerKey());
}

// Zero rewinds the meter; any other value moves it on from its current frame, capped at the last.
// On a meter of 10 frames, 2 more from frame 9 lands on 10.
void TapSequence::moveMeter(int frames) {
  Clip* meter = nullptr;
  if (DisplayObject* m = find("m1")) meter = m->asClip();
  if (!meter) return;
  if (frames == 0) {
    meter->gotoAndStop(1);
    return;
  }
  int target = std::min(meter->currentFrame() + frames, meter->totalFrames());
  if (meterPlays_) {
    meter->gotoAndPlay(target);
  } else {
    meter->gotoAndStop(target);
  }
}

void TapSequence::press(int b) {
  if (!counter_) return;
  // Sound and light come before the press is judged, so a wrong button lights up too, until the
  // delayed reset darkens it.
  if (sound_) pressSound();
  if (tiles_) {
    if (DisplayObject* part = find(buttonName(b)); part && part->asClip()) {
      if (litPlays_) {
        part->asClip()->gotoAndPlay(2);
      } else {
        part->asClip()->gotoAndStop(2);
      }
    }
  }
  using Outcome = puzzles::TapSequenceCounter::Outcome;
  // The prerequisites are looked up at each press, so flags set during the visit count at once.
  Outcome outcome = counter_->press(b, prerequisites_.allSet());
  if (outcome == Outcome::Reset) {
    moveMeter(0);
    if (tiles_) scheduleBoardReset();
    return;
  }
  const bool last = outcome == Outcome::Solved;
  // With meterFinal the last in-order press moves two frames: three steps take the meter from
  // frame 1 to 2, 3 and then 5, if it has that many and doesn't play on by itself.
  moveMeter(last && meterFinal_ && rules_.form() == puzzles::TapSequenceRules::Form::InOrder ? 2 : 1);
  // A skip leaves the buttons armed; the success runs at most once per visit.
  if (last && !solving()) puzzleSuccess();
}

void TapSequence::scheduleBoardReset() { puzzles::darkenTilesLater(*this, board_, prefix_, buttons_, kBoardResetMs); }

puzzles::ParamKeys TapSequence::paramKeys() {
  puzzles::ParamKeys s;
  s.with(puzzles::puzzleClipParams())
      .oneOf("form", {"table", "inorder"})
      .key("steps", nullptr)  // checked with the form below
      .key("buttons", puzzles::ParamKind::Positive)
      .oneOf("prefix", {"s", "v"})
      .oneOf("kind", {"plain", "tile"})
      .key("board", puzzles::ParamKind::String)
      .key("pressSound", puzzles::ParamKind::Bool)
      .key("meterPlays", puzzles::ParamKind::Bool)
      .key("meterFinal", puzzles::ParamKind::Bool)
      .key("litPlays", puzzles::ParamKind::Bool)
      .key("slots", puzzles::ParamKind::ObjHits)
      .require("steps")
      .whole([](const nlohmann::json& p) -> std::vector<std::string> {
        // The form decides whether steps is a number or a list, so the real reader judges both
        // together. It throws at the first fault, so at most one is reported.
        try {
          puzzles::TapSequenceRules::read(p);
        } catch (const std::invalid_argument& e) {
          return {e.what()};
        }
        return {};
      });
  return s;
}

}  // namespace keyhole

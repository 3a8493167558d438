/*
 * Counts the presses on each button against that button's target and leaves the verdict to the
 * base class. A press goes through clickFun11(), which first looks for another button's unfinished
 * run, then counts or resets, and ends in the inherited clickFun1(), which asks partsOnTarget().
 * counters_ and corrarr_ must keep the same length, because buttons() takes its bound from
 * corrarr_ and both are indexed with it.
 */
#include "puzzles/PressCountLock.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

void PressCountLock::onCreated() {
  PuzzleClip::onCreated();
  for (int t : paramInts("corrarr")) {
    // Counters start at 1, so a target of 1 would be finished before any press. One bad target
    // empties the whole list: no button is armed and the goal test cannot pass.
    if (t < 2) {
      log::warn(puzzles::describe(*this, "PressCountLock") + ": params corrarr targets start at 2");
      corrarr_.clear();
      break;
    }
    corrarr_.push_back(t);
  }
  counters_.assign(corrarr_.size(), 1);
}

void PressCountLock::entrySteps() { counters_.assign(corrarr_.size(), 1); }

void PressCountLock::armParts() {
  counters_.assign(corrarr_.size(), 1);
  if (DisplayObject* m = find("m1"); m && m->asClip()) m->asClip()->gotoAndStop(1);
  for (int k = 1; k <= buttons(); ++k) {
    DisplayObject* button = find("s" + std::to_string(k));
    if (!button) {
      log::warn(puzzles::describe(*this, "PressCountLock") + ": no button s" + std::to_string(k));
      continue;
    }
    puzzles::armTap(*this, *button, PointerKind::Click, "clickFun11", [this, k] { clickFun11(k); });
  }
}

void PressCountLock::disarmParts() {
  for (int k = 1; k <= buttons(); ++k)
    puzzles::disarmTap(find("s" + std::to_string(k)), PointerKind::Click, "clickFun11");
}

void PressCountLock::resetfun() {
  std::fill(counters_.begin(), counters_.end(), 1);
  moveMeter(false);
}

void PressCountLock::moveMeter(bool counted) {
  DisplayObject* m = find("m1");
  Clip* meter = m ? m->asClip() : nullptr;
  if (!meter) return;
  if (counted) {
    meter->gotoAndStop(std::min(meter->currentFrame() + 1, meter->totalFrames()));
  } else {
    meter->gotoAndStop(1);
  }
}

void PressCountLock::clickFun11(int k) {
  if (k < 1 || k > buttons()) return;
  pressSound();
  // Another button's run left unfinished spoils everything; this press then starts its own run.
  for (int i = 1; i <= buttons(); ++i) {
    // With targets 3 and 2, one press on s1 leaves the counters at 2 and 1; a press on s2 then
    // resets both to 1 and counts s2 up to 2.
    if (i != k && startedUnfinished(i)) {
      resetfun();
      break;
    }
  }
  if (counters_[k - 1] < corrarr_[k - 1]) {
    ++counters_[k - 1];
    moveMeter(true);
  } else {
    resetfun();  // a press on a finished button counts for nothing
  }
  clickFun1();
}

// Two empty lists would compare equal, so a lock without targets is ruled out first.
bool PressCountLock::partsOnTarget() const { return !corrarr_.empty() && counters_ == corrarr_; }

puzzles::ParamKeys PressCountLock::paramKeys() {
  puzzles::ParamKeys s;
  s.with(puzzles::puzzleClipParams())
      .key("corrarr",
           [](const nlohmann::json& v) -> std::optional<std::string> {
             if (!v.is_array() || v.empty()) return "must list the target of every button, not " + v.dump();
             for (const auto& t : v) {
               if (!t.is_number_integer() || t.get<int>() < 2)
                 return "targets must be whole numbers from 2 (1 + the presses), not " + t.dump();
             }
             return std::nullopt;
           })
      .require("corrarr");
  return s;
}

}  // namespace keyhole

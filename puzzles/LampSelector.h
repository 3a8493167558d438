#pragma once
// A panel of selectors `s1` .. `s<S>`, an enter button (`s<S+1>`) and lamps `m1` .. `m<L>`: a tap
// turns the tapped part one frame on (never wrapping); enter also plays its press animation and
// lights, for good, every lamp whose setting a selector shows. All lamps lit solves it: the parts
// are disarmed, the flag set and stored, and 2000 ms later the reveal plays. Never blocks input;
// no wrong answer, no reset. The life around it (reveal, solved end, skip) is PuzzleClip's. Owned
// by the display tree, made afresh on every visit.
//
// Params (besides PuzzleClip's "flag", "items", "delay" (default 2000), the reveal,
// "skipPrerequisites", "skipSound"):
//   "lamps"      [[selector, setting], ..] for m1, m2, .. (see LampSelectorRules)
//   "selectors"  how many selectors (default 2); the enter button is the part after them

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "puzzles/LampSelectorRules.h"
#include "puzzles/ParamKeys.h"
#include "puzzles/PuzzleClip.h"

namespace keyhole {

class LampSelector : public PuzzleClip {
 public:
  static constexpr double kRevealDelayMs = 2000;

  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // Tap on part s<k> (a selector or enter), then the goal test.
  void clickFun(int k);

  bool usable() const { return usable_; }
  int enterPart() const { return rules_.selectors() + 1; }
  const puzzles::LampSelectorRules& rules() const { return rules_; }

 protected:
  void entrySteps() override;
  void armParts() override;
  void disarmParts() override;
  bool partsOnTarget() const override;
  bool blocksInputOnSuccess() const override { return false; }
  double defaultDelayMs() const override { return kRevealDelayMs; }

 private:
  Clip* part(const std::string& name) const;

  puzzles::LampSelectorRules rules_;
  bool usable_ = false;
};

}  // namespace keyhole

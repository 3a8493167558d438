#pragma once
// A lamp puzzle: lamps `s1` .. `s9` light when tapped, the display `box` shows which shape is asked,
// and each shape whose lamps are all lit (extra lamps or not) lights its mark `ss<M>`, moves `box`
// on a frame and darkens every lamp 200 ms later. The box reaching its done frame solves it.
// Frame 1 is a dormant socket until its drop flag is set; frame 2 the active stencil; the last
// frame the solved end. The life around it (success with input blocked, reveal, solved end, skip)
// is PuzzleClip's. Owned by the display tree, made afresh on every visit.
//
// Params (besides PuzzleClip's "flag", "delay", the reveal and "skipPrerequisites"):
//   "shapes"     the shapes in the order their checks run: [{"box": F, "lamps": [..], "mark": M,
//                "needs": flag or [flags]}, ..] (see ShapeStencilRules)
//   "doneFrame"  the box frame that means every shape is done
//   "lamps"      how many lamps (default 9)
//   "socket"     N: frame 1 waits for obj_hit<N> (the drop that wakes it); none: it wakes at once
//   "resetDelay" ms from a done shape to the lamps going dark (default 200)

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "puzzles/ParamKeys.h"
#include "puzzles/PuzzleClip.h"
#include "puzzles/ShapeStencilRules.h"

namespace keyhole {

class ShapeStencil : public PuzzleClip {
 public:
  static constexpr double kResetMs = 200;

  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // Tap on lamp s<k>: "but2", the lamp one frame on, then the shape checks.
  void clickFun11(int k);
  // Darkens every lamp 200 ms from now (on a stencil still shown).
  void reset();

  bool usable() const { return usable_; }
  int socketFlag() const { return socket_; }
  const puzzles::ShapeStencilRules& rules() const { return rules_; }

 protected:
  int defaultPlayingFrame() const override { return 2; }
  void entrySteps() override;
  void armParts() override;
  void disarmParts() override;

 private:
  Clip* part(const std::string& name) const;
  bool lit(int lamp) const;

  puzzles::ShapeStencilRules rules_;
  bool usable_ = false;
  int socket_ = 0;
  double resetMs_ = kResetMs;
};

}  // namespace keyhole

#pragma once
// A handle `v1` dragged along one axis of its clip inside a fixed band, solved when it is let go
// over the hit area `hitmc`: a press on the handle starts the drag, pointer moves anywhere on the
// stage move it (only while the pointer's place lies in the band), and the release anywhere ends
// the drag and tests the overlap. The stage listeners belong to the slider: they go at the
// release, when the pointer leaves the stage, and when the slider leaves the stage. Frame 1 waits
// until the "playable" flags hold; frame 2 is played; the success blocks input, sets and stores
// the flag and goes to the solved end, once. Owned by the display tree, made afresh on every visit
// (the handle stands at its drawn place each time).
//
// Params (besides PuzzleClip's "flag", "items", "delay" (default none), the reveal (default the
// frame after the playing frame, the last) and "prerequisites" (checked with the overlap)):
// "axis" "y" (default) or "x", "band" [low, high] in the clip's own coordinates, "playable" (flag
// names that open frame 1 onto the slider).

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "puzzles/DragSliderRules.h"
#include "puzzles/FlagCondition.h"
#include "puzzles/ParamKeys.h"
#include "puzzles/PuzzleClip.h"

namespace keyhole {

class DragSlider : public PuzzleClip {
 public:
  // The params a placement may carry, checked when the scene loads.
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;
  void onRemovedFromStage() override;

  // Press on the handle: the drag starts.
  void itemfun1();
  // Pointer move on the stage during the drag, at a stage point.
  void movefun(double stageX, double stageY);
  // Release on the stage during the drag: the drag ends and the overlap is tested.
  void itemfuns2();
  // The success.
  void successfun();

  bool usable() const { return rules_.has_value(); }
  bool dragging() const { return dragging_; }

 protected:
  void entrySteps() override;  // frame 1: on to the slider once it is playable
  void armParts() override;    // `startfunn`
  void disarmParts() override;
  double defaultDelayMs() const override { return 0; }
  int defaultPlayingFrame() const override { return 2; }

 private:
  DisplayObject* handle() const;
  std::string stageKey(const char* handler) const;
  void endDrag();

  std::optional<puzzles::DragSliderRules> rules_;
  puzzles::FlagCondition playable_;
  Stage* dragStage_ = nullptr;  // the stage holding this drag's listeners, null between drags
  bool dragging_ = false;
};

}  // namespace keyhole

#pragma once
// A jigsaw of pieces `s1` .. `s<N>` dragged onto slots `ss1` .. `ss<N>`: a piece dropped where its
// child `hit` meets another piece, or no slot, goes back to where it was picked up; one dropped on
// a free slot snaps to it (the lowest-numbered slot it meets). Solved when every slot m meets the
// `hit` of piece m. The reset button `resetbt` puts every piece back to its starting place (its
// place on entry). The drag is centre-locked; its stage listeners (the drop, the pointer leaving
// the stage) are the clip's and go with it when it leaves the stage. Success disarms the pieces,
// sets and stores the flag and goes to the reveal (the instance's view) at once, without blocking
// input. Owned by the display tree, made afresh on every visit.
//
// Params (besides PuzzleClip's "flag", the reveal ("revealView", or "revealFrame"), "delay"
// (default 0), "skipPrerequisites", "skipSound"):
//   "pieces"  N (default: as many pieces s<k> as the clip holds)

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "puzzles/ParamKeys.h"
#include "puzzles/PuzzleClip.h"

namespace keyhole {

class DragJigsaw : public PuzzleClip {
 public:
  static constexpr const char* kDropKey = "itemfuns2";

  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;
  void onRemovedFromStage() override;

  // Mouse-down on piece k: the drag starts, centre-locked, the piece raised on top.
  void itemfun1(int k);
  // The stage's mouse-up during a drag: the drop.
  void itemfuns2();
  // Sends the dragged piece back to where it was picked up and ends the drag.
  void resetfun();
  // The reset button: every piece to its starting place.
  void resetfun1();

  int pieces() const { return pieces_; }
  int dragging() const { return dragging_; }  // the piece under way, 0 when none
  Point startOf(int k) const;                 // piece k's starting place

  // Content faults of the layout, one line each: a piece on its own slot that meets the `hit` of
  // another piece on its own slot (the later correct drop would be sent back), or a slot its own
  // piece cannot meet. Leaves every piece where it was.
  std::vector<std::string> layoutFaults();

 protected:
  void entrySteps() override;
  void armParts() override;
  void disarmParts() override;
  bool blocksInputOnSuccess() const override { return false; }
  double defaultDelayMs() const override { return 0; }

 private:
  DisplayObject* piece(int k) const;
  DisplayObject* slot(int m) const;
  const DisplayObject& hitOf(const DisplayObject& piece) const;
  void listenForDrop();
  void stopListening();
  void endDrag();
  bool allPlaced() const;

  int pieces_ = 0;
  std::vector<Point> starts_;  // by piece, index 0 unused
  int dragging_ = 0;
  Point from_;
  Stage* listeningOn_ = nullptr;
};

}  // namespace keyhole

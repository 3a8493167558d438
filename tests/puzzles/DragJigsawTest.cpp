// The jigsaw: centre-locked drags that snap to the first slot their hit meets, send-back with the
// piece test first, the return to a slot a piece was taken from, the reset button, the layout
// check, the success that goes straight to its view, the skip, and the drag and stage listeners
// going with the clip.

#include <gtest/gtest.h>

#include "levelstate/Data.h"
#include "platform/display/Stage.h"
#include "puzzles/DragJigsaw.h"
#include "support/FamilySteps.h"

namespace keyhole::familytest {
namespace {

constexpr const char* kView = "jigsaw";

class Jigsaw : public FamilySteps {
 protected:
  DragJigsaw& jigsaw() { return *puzzle<DragJigsaw>(kView); }
  DisplayObject& piece(int k) { return *at(std::string(kView) + ".s" + std::to_string(k)); }
  DisplayObject& slot(int m) { return *at(std::string(kView) + ".ss" + std::to_string(m)); }
  Point centre(DisplayObject& o) { return o.bounds().centre(); }
  // Press on the piece, move to the point, release there: one drag, in two ticks.
  void dragTo(int k, Point to) {
    Point from = centre(piece(k));
    loop_->queuePointerDown(from.x, from.y);
    loop_->tick();
    loop_->queuePointerMove(to.x, to.y);
    loop_->queuePointerUp(to.x, to.y);
    loop_->tick();
  }
  void dropOnSlot(int k, int m) { dragTo(k, centre(slot(m))); }
  bool at(int k, const DisplayObject& place) { return piece(k).x == place.x && piece(k).y == place.y; }
  bool atStart(int k) { return piece(k).x == jigsaw().startOf(k).x && piece(k).y == jigsaw().startOf(k).y; }
  using FamilySteps::at;
};

TEST_F(Jigsaw, APieceSnapsToTheSlotItIsDroppedOnAndOnlyRightPiecesSolve) {
  start(kView);
  EXPECT_TRUE(jigsaw().layoutFaults().empty());
  dropOnSlot(4, 7);
  EXPECT_TRUE(at(4, slot(7)));
  EXPECT_EQ(jigsaw().dragging(), 0);
  EXPECT_FALSE(stage_.hasListener(PointerKind::Release, DragJigsaw::kDropKey))
      << "the drop listener goes after the drop";
  dropOnSlot(4, 4);  // taken from ss7, placed on its own slot
  EXPECT_TRUE(at(4, slot(4)));
  for (int k = 1; k <= 12; ++k) {
    if (k != 4) dropOnSlot(k, k);
  }
  EXPECT_FALSE(flag("puzzlesolved18"));
  EXPECT_EQ(game().currentLabel(), kView);
  dropOnSlot(13, 13);
  EXPECT_TRUE(flag("puzzlesolved18"));
  EXPECT_EQ(stored("puzzlesolved18"), Value(true));
  EXPECT_EQ(game().currentLabel(), "main1") << "the success goes to its view at once";
  EXPECT_TRUE(inputOn());
  EXPECT_FALSE(stage_.hasListener(PointerKind::Release, DragJigsaw::kDropKey));
  visit(kView);
  EXPECT_EQ(frameOf(kView), 3);
  EXPECT_TRUE(at(std::string(kView) + ".object5")->visible);
}

struct SendBackCase {
  const char* name;
  // Set-up moves (piece or slot, new x, new y) made in clip space before the drag.
  std::vector<std::tuple<std::string, double, double>> moves;
  int piece;           // the piece dragged, from its start place
  Point to;            // where it is released (stage space)
  std::string endsOn;  // "start", or the part whose place it takes ("ss1")
};

TEST_F(Jigsaw, SendBackOrderPiecesBeforeSlotsLowestSlotFirst) {
  const std::vector<SendBackCase> cases = {
      {"onto a piece lying on a slot", {{"s1", 20, 200}}, 2, {35, 215}, "start"},
      {"over a piece and a free slot: the piece test first", {{"s1", 55, 200}}, 2, {83, 215}, "start"},
      {"over two free slots: the lower-numbered one", {{"ss2", 45, 200}}, 5, {47, 215}, "ss1"},
      {"onto empty board", {}, 3, {600, 150}, "start"},
      {"onto its own start place", {}, 3, {135, 55}, "start"},
  };
  start(kView);
  for (const SendBackCase& c : cases) {
    revisit(kView);
    for (const auto& [name, x, y] : c.moves) {
      at(std::string(kView) + "." + name)->x = x;
      at(std::string(kView) + "." + name)->y = y;
    }
    dragTo(c.piece, c.to);
    if (c.endsOn == "start") {
      EXPECT_TRUE(atStart(c.piece)) << c.name;
    } else {
      EXPECT_TRUE(at(c.piece, *at(std::string(kView) + "." + c.endsOn))) << c.name;
    }
    EXPECT_TRUE(piece(c.piece).visible) << c.name;
    EXPECT_EQ(jigsaw().dragging(), 0) << c.name;
    EXPECT_FALSE(stage_.hasListener(PointerKind::Release, DragJigsaw::kDropKey)) << c.name;
  }
}

TEST_F(Jigsaw, APieceTakenFromASlotGoesBackToThatSlot) {
  start(kView);
  dropOnSlot(6, 2);
  ASSERT_TRUE(at(6, slot(2)));
  dragTo(6, {600, 150});
  EXPECT_TRUE(at(6, slot(2)));
  dropOnSlot(7, 2);  // onto the piece lying there: back to its start
  EXPECT_TRUE(atStart(7));
}

TEST_F(Jigsaw, TheResetButtonPutsEveryPieceBackWithNoGoalTest) {
  start(kView);
  for (int k = 1; k <= 5; ++k) dropOnSlot(k, k);
  dropOnSlot(9, 12);
  tap(std::string(kView) + ".resetbt");
  for (int k = 1; k <= 13; ++k) EXPECT_TRUE(atStart(k)) << "s" << k;
  EXPECT_FALSE(flag("puzzlesolved18"));
  // The pieces still take drags after a reset.
  dropOnSlot(1, 1);
  EXPECT_TRUE(at(1, slot(1)));
}

TEST_F(Jigsaw, LeavingMidDragTakesTheDragAndTheStageListenersAlong) {
  start(kView);
  Point from = centre(piece(3));
  loop_->queuePointerDown(from.x, from.y);
  loop_->tick();
  ASSERT_EQ(jigsaw().dragging(), 3);
  ASSERT_TRUE(stage_.hasListener(PointerKind::Release, DragJigsaw::kDropKey));
  EXPECT_EQ(stage_.dragged(), &piece(3));
  visit("main1");
  EXPECT_FALSE(stage_.hasListener(PointerKind::Release, DragJigsaw::kDropKey));
  EXPECT_EQ(stage_.dragged(), nullptr);
  loop_->queuePointerUp(300, 300);
  loop_->tick();  // a release with no jigsaw on the stage touches nothing
  EXPECT_FALSE(flag("puzzlesolved18"));
}

TEST_F(Jigsaw, ThePointerLeavingTheStageSendsTheDraggedPieceBack) {
  start(kView);
  Point from = centre(piece(8));
  loop_->queuePointerDown(from.x, from.y);
  loop_->tick();
  loop_->queuePointerMove(centre(slot(8)).x, centre(slot(8)).y);
  loop_->queuePointerLeave();
  loop_->tick();
  EXPECT_TRUE(atStart(8));
  EXPECT_EQ(jigsaw().dragging(), 0);
  EXPECT_FALSE(stage_.hasListener(PointerKind::Release, DragJigsaw::kDropKey));
}

TEST_F(Jigsaw, ALayoutWhereNeighboursMeetIsReported) {
  start(kView);
  slot(2).x = slot(1).x + 15;  // piece 2 on ss2 would cover the hit of piece 1 on ss1
  std::vector<std::string> faults = jigsaw().layoutFaults();
  ASSERT_FALSE(faults.empty());
  EXPECT_NE(faults.front().find("s2 on its slot meets the hit of s1"), std::string::npos) << faults.front();
  EXPECT_TRUE(atStart(1)) << "the check leaves the pieces where they were";
}

TEST_F(Jigsaw, TheSkipSolvesAndGoesToTheView) {
  start(kView);
  ASSERT_TRUE(at(std::string(kView) + ".skip")->visible) << "offered from the first visit";
  const int coins = shell_->coinPoint();
  tap(std::string(kView) + ".skip");
  tap("skippanel.opt.btnok");
  EXPECT_EQ(shell_->coinPoint(), coins - 25);
  EXPECT_TRUE(flag("puzzlesolved18"));
  EXPECT_EQ(game().currentLabel(), "main1");
}

TEST_F(Jigsaw, NoSkipWithoutTheShell) {
  start(kView, false);
  EXPECT_FALSE(at(std::string(kView) + ".skip")->visible);
}

}  // namespace
}  // namespace keyhole::familytest

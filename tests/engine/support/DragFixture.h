#pragma once
// Engine tests that play the test level with the pointer: items granted as pick-ups, presses on
// inventory slots, drags to an instance or a point, and what the inventory holds.

#include <string>

#include "EngineFixture.h"
#include "engine/Dragger.h"
#include "engine/Navigator.h"

namespace keyhole::enginetest {

class DragTest : public EngineTest {
 public:
  // A new game on `view`, with `items` picked up in order (object numbers 40, 41, ...).
  void playWith(const std::string& view, std::vector<int> items = {}) {
    startNewGame();
    int object = 40;
    for (int item : items) give(item, object++);
    go(view);
  }
  // A pick-up of `item` as object `object`, landed.
  void give(int item, int object) {
    ASSERT_TRUE(game().clickFunction(item, "obj_taken" + std::to_string(object)));
    wait(550);
  }
  void go(const std::string& view) { game().gotoAndStop(view); }

  Point centreOf(const std::string& path) const {
    DisplayObject* o = at(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->bounds().centre() : Point{};
  }
  int slotOf(int item) const { return game().inventory().getspace(item); }
  // Units of `item` held (0 when none).
  int units(int item) const {
    InventorySlot* s = game().inventory().slot(slotOf(item));
    return s ? s->count : 0;
  }

  void pressSlot(int n) {
    Point c = slot(n).bounds().centre();
    loop_->queuePointerDown(c.x, c.y);
    loop_->tick();
  }
  void moveTo(Point p) {
    loop_->queuePointerMove(p.x, p.y);
    loop_->tick();
  }
  void releaseAt(Point p) {
    loop_->queuePointerUp(p.x, p.y);
    loop_->tick();
  }
  // Press the slot holding `item`, move to `p`, release there.
  void dragTo(int item, Point p) {
    int n = slotOf(item);
    ASSERT_NE(n, 0) << "item " << item << " is not held";
    pressSlot(n);
    moveTo(p);
    releaseAt(p);
  }
  void dragTo(int item, const std::string& path) { dragTo(item, centreOf(path)); }

  Dragger& dragger() const { return *dynamic_cast<Dragger*>(game().dragger()); }
  Navigator& navigator() const { return *dynamic_cast<Navigator*>(game().navigator()); }

  // No drag is left over: no picture, no flag, nothing following the pointer.
  void expectNoDrag() const {
    EXPECT_FALSE(dragger().dragging());
    EXPECT_EQ(dragger().picture(), nullptr);
    EXPECT_EQ(stage_.dragged(), nullptr);
  }
  // The slot holding `item` shows it (its frame, its counter shown).
  void expectShown(int item) const {
    int n = slotOf(item);
    ASSERT_NE(n, 0) << "item " << item << " is not held";
    EXPECT_EQ(slot(n).currentFrame(), item);
    EXPECT_FALSE(slot(n).lookHidden);
  }
};

}  // namespace keyhole::enginetest

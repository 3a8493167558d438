/*
 * Checks how display containers measure themselves, tell their subtree about joining and leaving
 * the stage, and find or adopt children. Each test builds its own small tree. The notification
 * test also relies on a log shared by its watchers, which it clears before building anything.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Stage.h"

namespace keyhole {
namespace {

std::shared_ptr<Look> box(double w, double h) {
  auto look = std::make_shared<Look>();
  look->kind = Look::Kind::Box;
  look->w = w;
  look->h = h;
  return look;
}

std::vector<std::string> events;

class Watcher : public Container {
 public:
  // A "?" is added if the call arrives before onStage() is true, so a plain "+a" also proves the
  // order inside the stage's own bookkeeping.
  void onAddedToStage() override { events.push_back("+" + name() + (onStage() ? "" : "?")); }
  void onRemovedFromStage() override { events.push_back("-" + name()); }
};

std::shared_ptr<Watcher> watcher(const std::string& name) {
  auto w = std::make_shared<Watcher>();
  w->setName(name);
  return w;
}

TEST(Container, BoundsUniteTheLookWithVisibleChildrenInStageSpace) {
  Stage stage;
  auto parent = std::make_shared<Container>();
  parent->x = 100;
  parent->y = 50;
  parent->scaleX = 2;
  parent->setLook(box(10, 10));
  auto child = std::make_shared<DisplayObject>();
  child->setLook(box(20, 5));
  child->x = 30;
  child->y = 40;
  parent->addChild(child);
  stage.addChild(parent);

  // The look covers 0..10 both ways and the child 30..50 by 40..45, so the union is 50 by 45,
  // before the parent's own scale.
  Rect local = parent->localBounds();
  EXPECT_DOUBLE_EQ(local.w, 50);
  EXPECT_DOUBLE_EQ(local.h, 45);
  // Now the parent's scale and position count: the width is 50 * 2 = 100, starting at x 100.
  Rect b = parent->bounds();
  EXPECT_DOUBLE_EQ(b.x, 100);
  EXPECT_DOUBLE_EQ(b.w, 100);
  EXPECT_DOUBLE_EQ(b.h, 45);

  // The child's origin lands at 100 + 30 * 2 = 160 and 50 + 40 = 90.
  Point g = child->localToGlobal({0, 0});
  EXPECT_DOUBLE_EQ(g.x, 160);
  EXPECT_DOUBLE_EQ(g.y, 90);
  Point back = child->globalToLocal(g);
  EXPECT_NEAR(back.x, 0, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
  // This point is on the child, far right of the parent's own look, which ends at x 120.
  EXPECT_TRUE(parent->hitTestPoint(195, 90));

  child->visible = false;  // hidden children do not count
  EXPECT_DOUBLE_EQ(parent->localBounds().w, 10);

  auto other = std::make_shared<DisplayObject>();
  other->setLook(box(5, 5));
  other->x = 118;
  other->y = 55;
  stage.addChild(other);
  // With the child hidden the parent covers x 100..120, so a box at 118..123 overlaps it and one
  // starting at 121 does not.
  EXPECT_TRUE(other->hitTestObject(*parent));
  other->x = 121;
  EXPECT_FALSE(other->hitTestObject(*parent));

  other->rotation = 90;  // rotates about its origin: covers x 116..121
  EXPECT_TRUE(other->hitTestObject(*parent));
}

TEST(Container, StageNotificationsReachTheWholeSubtree) {
  events.clear();
  Stage stage;
  auto a = watcher("a");
  auto b = watcher("b");
  a->addChild(b);
  auto off = std::make_shared<Container>();
  off->addChild(a);  // not under the stage: nothing
  EXPECT_TRUE(events.empty());
  stage.addChild(off);
  stage.removeChild(off.get());
  // Parents are told before their children, both on the way in and on the way out. The plain
  // container between them and the stage logs nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"+a", "+b", "-a", "-b"}));
}

TEST(Container, LookupsAndRefusals) {
  auto root = std::make_shared<Clip>();
  root->setName("gameMc");
  auto panel = std::make_shared<Container>();
  panel->setName("panel");
  auto bt = std::make_shared<DisplayObject>();
  bt->setName("bt7");
  panel->addChild(bt);
  root->addChild(panel);

  // A path starts below the object it is asked of, so gameMc is not part of it; findDeep needs
  // just the bare name.
  EXPECT_EQ(root->findPath("panel.bt7"), bt.get());
  EXPECT_EQ(root->findPath("panel.nope"), nullptr);
  EXPECT_EQ(root->findDeep("bt7"), bt.get());
  try {
    root->child("zm8");
    FAIL();
  } catch (const MissingChild& e) {
    EXPECT_STREQ(e.what(), "gameMc.zm8");
  }
  // The panel exists but is no Clip, and a wrong type is reported like a missing child.
  EXPECT_THROW(root->childAs<Clip>("panel"), MissingChild);

  EXPECT_EQ(panel->addChild(root), nullptr);  // no cycles
  EXPECT_EQ(root->parent(), nullptr);
  auto gone = std::make_shared<DisplayObject>();
  gone->markDestroyed();
  EXPECT_EQ(root->addChild(gone), nullptr);  // a destroyed object is never re-added

  root->addChild(bt);  // moving: leaves its old parent
  EXPECT_EQ(panel->numChildren(), 0);
  EXPECT_EQ(bt->parent(), root.get());
}

}  // namespace
}  // namespace keyhole

// The hit test skips subtrees by bounds it keeps between taps: every change that moves what a
// pointer can reach (position, scale, rotation, visibility, look, children) must be seen, or a tap
// would miss what is now under it, or reach what left.

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace keyhole {
namespace {

std::shared_ptr<const Look> box(double w, double h) {
  auto look = std::make_shared<Look>();
  look->kind = Look::Kind::Box;
  look->w = w;
  look->h = h;
  look->fill = 0x808080;
  return look;
}

template <class T>
std::shared_ptr<T> make(Container& parent, const std::string& name, double x, double y,
                        std::shared_ptr<const Look> look = nullptr) {
  auto o = std::make_shared<T>();
  o->setName(name);
  o->x = x;
  o->y = y;
  if (look) o->setLook(std::move(look));
  parent.addChild(o);
  return o;
}

// stage
//   room (100, 100)               a container whose bounds get kept
//     shelf (0, 0)                a container inside it
//       item (10, 10) 20 x 20     stage 110..130 x 110..130
//     lamp (60, 0) 20 x 20        stage 160..180 x 100..120
//     ghost (200, 0) 20 x 20      hidden; stage 300..320 x 100..120 when shown
//   crate (500, 300)              a container beside the room
//     lid (0, 0) 30 x 30          stage 500..530 x 300..330
struct Room {
  Stage stage;
  std::shared_ptr<Container> room, shelf, crate;
  std::shared_ptr<DisplayObject> item, lamp, ghost, lid;

  Room() {
    room = make<Container>(stage, "room", 100, 100);
    shelf = make<Container>(*room, "shelf", 0, 0);
    item = make<DisplayObject>(*shelf, "item", 10, 10, box(20, 20));
    lamp = make<DisplayObject>(*room, "lamp", 60, 0, box(20, 20));
    ghost = make<DisplayObject>(*room, "ghost", 200, 0, box(20, 20));
    ghost->visible = false;
    crate = make<Container>(stage, "crate", 500, 300);
    lid = make<DisplayObject>(*crate, "lid", 0, 0, box(30, 30));
  }

  std::string at(double x, double y) const {
    DisplayObject* t = stage.hitTarget(x, y);
    return t ? t->name() : "-";
  }
};

struct Probe {
  double x, y;
  const char* expected;  // the target's name, "-" for none
};

struct ChangeCase {
  const char* name;
  std::function<void(Room&)> change;
  std::vector<Probe> probes;
};

const ChangeCase kCases[] = {
    {"MovingAChildOutOfItsParentsBoundsFollowsIt",
     [](Room& r) { r.lamp->x = 400; },
     {{170, 110, "-"}, {510, 110, "lamp"}}},
    {"MovingADeepChildIsSeenByEveryAncestor", [](Room& r) { r.item->y += 200; }, {{120, 120, "-"}, {120, 320, "item"}}},
    {"ScalingAChildUpReachesPastTheOldBounds",
     [](Room& r) { r.lamp->scaleX = 4; },
     {{230, 110, "lamp"}, {250, 110, "-"}}},
    {"ScalingAContainerScalesItsChildren",
     [](Room& r) {
       r.shelf->scaleX = 10;
       r.shelf->scaleY = 10;
     },
     {{350, 350, "item"}, {120, 120, "-"}}},
    {"RotatingAChildTurnsWhereItCanBeHit",
     [](Room& r) { r.lamp->rotation = 90; },
     {{150, 110, "lamp"}, {170, 110, "-"}}},
    {"HidingAChildLetsThePointerThrough", [](Room& r) { r.lamp->visible = false; }, {{170, 110, "-"}}},
    {"ShowingAChildOutsideTheKeptBoundsMakesItHittable",
     [](Room& r) { r.ghost->visible = true; },
     {{310, 110, "ghost"}}},
    {"HidingAContainerHidesItsWholeSubtree",
     [](Room& r) { r.shelf->visible = false; },
     {{120, 120, "-"}, {170, 110, "lamp"}}},
    {"ReparentingAChildMovesItsHitWithIt",
     [](Room& r) {
       DisplayPtr lid = r.crate->removeChild(r.lid.get());
       lid->x = 300;
       r.room->addChild(lid);
     },
     {{510, 310, "-"}, {410, 110, "lid"}}},
    {"AChildAddedOutsideTheKeptBoundsIsHit",
     [](Room& r) { make<DisplayObject>(*r.shelf, "late", 600, 0, box(10, 10)); },
     {{705, 105, "late"}}},
    {"ALargerLookWidensTheBounds",
     [](Room& r) { r.lamp->setLook(box(300, 20)); },
     {{400, 110, "lamp"}, {470, 110, "-"}}},
    {"MovingTheParentMovesEverythingUnderIt", [](Room& r) { r.room->x = 0; }, {{20, 120, "item"}, {120, 120, "-"}}},
    {"AContainerThatTakesItsChildrensInputStillSeesAMovedChild",
     [](Room& r) {
       r.room->mouseChildren = false;
       r.lamp->y = 250;
     },
     {{170, 360, "room"}, {170, 110, "-"}}},
};

class HitBounds : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(HitBounds, AChangeUnderAKeptParentStillHitsRight) {
  const ChangeCase& c = GetParam();
  Room r;
  // Taps before the change keep the bounds of every container on the way (and skip by them).
  ASSERT_EQ(r.at(120, 120), "item");
  ASSERT_EQ(r.at(170, 110), "lamp");
  ASSERT_EQ(r.at(310, 110), "-");
  ASSERT_EQ(r.at(700, 400), "-");
  ASSERT_EQ(r.at(510, 310), "lid");
  c.change(r);
  for (const Probe& p : c.probes) EXPECT_EQ(r.at(p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(Changes, HitBounds, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The kept bounds are the local bounds: they follow each change at once, and the edges a hit
// test reaches stay inside them.
TEST(HitBounds, KeptBoundsFollowChangesAndHoldTheirEdges) {
  Room r;
  EXPECT_DOUBLE_EQ(r.room->localBounds().x, 10);  // item 10..30, lamp 60..80; the ghost is hidden
  EXPECT_DOUBLE_EQ(r.room->localBounds().w, 70);
  r.ghost->visible = true;
  EXPECT_DOUBLE_EQ(r.room->localBounds().w, 210);
  r.shelf->removeChild(r.item.get());
  EXPECT_DOUBLE_EQ(r.room->localBounds().x, 60);

  // The left and top edges are in, the right and bottom ones out, through a scaled parent too.
  r.crate->scaleX = 3;
  r.crate->scaleY = 0.5;
  EXPECT_EQ(r.at(500, 300), "lid");
  EXPECT_EQ(r.at(589.999, 314.999), "lid");
  EXPECT_EQ(r.at(590, 310), "-");
  EXPECT_EQ(r.at(499.999, 310), "-");
  EXPECT_EQ(r.at(510, 315), "-");
}

}  // namespace
}  // namespace keyhole

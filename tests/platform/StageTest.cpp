/*
 * Sends pointer, key and frame events to a Stage that holds a small JSON scene and compares what
 * the listeners did with what is expected. The stage picks a target under the pointer, and the
 * event climbs from there through the parents to the stage unless a listener stops it. The table
 * of cases arms listeners, sends input and compares the recorded trace. The tests after it cover
 * hit testing, dragging, keys, and the end of registrations with their domain or owner.
 */
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "SceneFixture.h"
#include "platform/core/Domain.h"
#include "platform/display/Stage.h"

namespace keyhole {
namespace {

using test::World;

// One 50 x 50 box per column, 100 px apart; all at y 10.
const char* kScene = R"({
  "symbols": {
    "Input": { "placements": [
      { "name": "btn", "symbol": "Box", "x": 10, "y": 10 },
      { "name": "hidden", "symbol": "Box", "x": 110, "y": 10, "visible": false },
      { "name": "panel", "symbol": "Group", "x": 210, "y": 10, "mouseChildren": false, "mouseEnabled": false },
      { "name": "sib", "symbol": "Box", "x": 310, "y": 10 },
      { "name": "under", "symbol": "Box", "x": 410, "y": 10 },
      { "name": "blocker", "symbol": "Box", "x": 410, "y": 10 },
      { "name": "holder", "symbol": "Group", "x": 510, "y": 10 },
      { "name": "locked", "symbol": "Group", "x": 610, "y": 10, "mouseChildren": false },
      { "name": "spot", "symbol": "Spot", "x": 710, "y": 10 }
    ] },
    "Group": { "placements": [ { "name": "inner", "symbol": "Box" } ] },
    "Box": { "look": { "w": 50, "h": 50, "fill": "#808080" } },
    "Spot": { "look": { "w": 50, "h": 50 } }
  },
  "root": "Input"
})";

// Records "<key>:<currentTarget>:<target>".
void arm(World& w, DisplayObject& on, PointerKind kind, const std::string& key) {
  // The key is both the listener's identity and the first field of the record, so arming one
  // object twice for the same kind and key records once. The key is copied but the world is
  // captured by reference and must outlive the listener.
  on.addListener(kind, key, [&w, key](PointerEvent& e) {
    w.trace.lines.push_back(key + ":" + e.currentTarget->name() + ":" + e.target->name());
  });
}

// setup runs before action on the same World. trace holds the expected records in order, joined by
// spaces, and is empty when nothing may be recorded. name becomes part of the test name, so it
// must be unique and use only letters, digits and underscores.
struct InputCase {
  const char* name;
  std::function<void(World&)> setup;
  std::function<void(World&)> action;
  const char* trace;
};

const InputCase kCases[] = {
    {"PressReleaseClickReachTheirHandlers",
     [](World& w) {
       arm(w, w.object("btn"), PointerKind::Press, "p");
       arm(w, w.object("btn"), PointerKind::Release, "r");
       arm(w, w.object("btn"), PointerKind::Click, "c");
       arm(w, w.object("sib"), PointerKind::Click, "other");
     },
     [](World& w) { w.tap(20, 20); }, "p:btn:btn r:btn:btn c:btn:btn"},
    {"ClickNeedsPressAndReleaseOnOneTarget",
     [](World& w) {
       arm(w, w.object("btn"), PointerKind::Press, "p");
       arm(w, w.object("sib"), PointerKind::Release, "r");
       arm(w, w.object("btn"), PointerKind::Click, "c");
       arm(w, w.object("sib"), PointerKind::Click, "c");
     },
     [](World& w) {
       // The press goes to btn and the release to sib. As the two targets differ, neither click
       // listener runs.
       w.stage.pointerDown(20, 20);
       w.stage.pointerUp(320, 20);
     },
     "p:btn:btn r:sib:sib"},
    {"HiddenObjectIsNeverHit",
     [](World& w) {
       arm(w, w.object("hidden"), PointerKind::Click, "c");
       arm(w, w.stage, PointerKind::Click, "stage");
     },
     [](World& w) {
       // No object is hit, yet the tap is still delivered, with the stage as both target and
       // current target.
       EXPECT_EQ(w.stage.hitTarget(120, 20), nullptr);
       w.tap(120, 20);
     },
     "stage:stage:stage"},
    {"DisabledSubtreeHasNoTargetItsSiblingStillWorks",
     [](World& w) {
       arm(w, w.object("panel"), PointerKind::Click, "c");
       arm(w, w.object("panel.inner"), PointerKind::Click, "c");
       arm(w, w.object("sib"), PointerKind::Click, "c");
     },
     [](World& w) {
       // inner is ruled out by mouseChildren being off on its parent, and panel by its own
       // mouseEnabled being off.
       EXPECT_EQ(w.stage.hitTarget(220, 20), nullptr);
       w.tap(220, 20);
       w.tap(320, 20);
     },
     "c:sib:sib"},
    {"ContainerWithoutMouseChildrenIsTheTarget",
     [](World& w) {
       // Here only mouseChildren is off, so a hit on inner counts as one on locked, and inner's
       // own listener does not run.
       arm(w, w.object("locked.inner"), PointerKind::Click, "inner");
       arm(w, w.object("locked"), PointerKind::Click, "c");
     },
     [](World& w) { w.tap(620, 20); }, "c:locked:locked"},
    {"InputDisabledLeafLetsThePressThrough",
     [](World& w) {
       // under and blocker share one place, and blocker is on top because it is placed later. With
       // its input off, the hit falls through to under.
       w.object("blocker").mouseEnabled = false;
       arm(w, w.object("under"), PointerKind::Click, "c");
     },
     [](World& w) { w.tap(420, 20); }, "c:under:under"},
    {"VisibleBlockerSwallowsThePress",
     [](World& w) {
       // blocker has no listener but is still the target. The press climbs from it to the stage
       // and passes under by, which is a sibling and not a parent.
       arm(w, w.object("under"), PointerKind::Press, "under");
       arm(w, w.stage, PointerKind::Press, "stage");
     },
     [](World& w) { w.tap(420, 20); }, "stage:stage:blocker"},
    {"UnfilledLookIsAHotspot", [](World& w) { arm(w, w.object("spot"), PointerKind::Click, "c"); },
     [](World& w) { w.tap(720, 20); }, "c:spot:spot"},
    {"ArmingTwiceRunsOnce",
     [](World& w) {
       arm(w, w.object("btn"), PointerKind::Click, "c");
       arm(w, w.object("btn"), PointerKind::Click, "c");
     },
     [](World& w) { w.tap(20, 20); }, "c:btn:btn"},
    {"HandlerThatRemovesItsOwnClipRunsClean",
     [](World& w) {
       // The first click takes holder, and inner with it, out of the tree in the middle of the
       // dispatch. The stage listener still runs with inner as target, so the path does not depend
       // on the tree after the removal.
       w.object("holder.inner").addListener(PointerKind::Click, "c", [&w](PointerEvent& e) {
         auto& holder = *e.target->parent();
         DisplayPtr gone = w.root->removeChild(&holder);
         gone->markDestroyed();
         // After this the handler holds no pointer to the removed clip, so the use of the target
         // below does not rest on it.
         gone.reset();
         // the target is still usable until the dispatch ends
         w.trace.lines.push_back("c:" + e.target->name());
       });
       arm(w, w.stage, PointerKind::Click, "stage");
     },
     [](World& w) {
       w.tap(520, 20);
       w.tap(520, 20);  // nothing there any more
     },
     "c:inner stage:stage:inner stage:stage:stage"},
    {"HandlerAddedFurtherUpThePathWaitsForTheNextEvent",
     [](World& w) {
       // The first click adds the stage listener but records only "c". The second finds it in
       // place and records both; arming it again changes nothing, as the key is taken.
       w.object("btn").addListener(PointerKind::Click, "c", [&w](PointerEvent&) {
         w.trace.lines.push_back("c");
         arm(w, w.stage, PointerKind::Click, "stage");
       });
     },
     [](World& w) {
       w.tap(20, 20);
       w.tap(20, 20);
     },
     "c c stage:stage:btn"},
    {"HandlerRemovedFurtherUpThePathDoesNotRun",
     [](World& w) {
       w.object("btn").addListener(PointerKind::Click, "c", [&w](PointerEvent&) {
         w.trace.lines.push_back("c");
         // The stage is still to come on the path at this moment, so a removal has to take effect
         // within the current event.
         w.stage.removeListener(PointerKind::Click, "stage");
       });
       arm(w, w.stage, PointerKind::Click, "stage");
     },
     [](World& w) { w.tap(20, 20); }, "c"},
    {"BubblingReachesTheStageWithTheTargetName",
     [](World& w) {
       // The middle field changes at each level while the last remains btn: currentTarget moves
       // up, target does not.
       arm(w, w.object("btn"), PointerKind::Click, "c");
       arm(w, *w.root, PointerKind::Click, "root");
       arm(w, w.stage, PointerKind::Click, "stage");
     },
     [](World& w) { w.tap(20, 20); }, "c:btn:btn root:root:btn stage:stage:btn"},
    {"StopPropagationEndsTheBubbling",
     [](World& w) {
       // This listener records nothing and the stage is not reached, hence the empty trace.
       w.object("btn").addListener(PointerKind::Click, "stop", [](PointerEvent& e) { e.stopPropagation(); });
       arm(w, w.stage, PointerKind::Click, "stage");
     },
     [](World& w) { w.tap(20, 20); }, ""},
    {"PointerLeaveCancelsTheClick",
     [](World& w) {
       arm(w, w.object("btn"), PointerKind::Press, "p");
       arm(w, w.object("btn"), PointerKind::Click, "c");
       w.stage.addLeaveListener("leave", [&w] { w.trace.lines.push_back("leave"); });
     },
     [](World& w) {
       w.stage.pointerDown(20, 20);
       // Leaving makes the stage forget the press, so the release at the same point gives no
       // click.
       w.stage.pointerLeave();
       w.stage.pointerUp(20, 20);
     },
     "p:btn:btn leave"},
    {"OverOutAndMoveFollowThePointer",
     [](World& w) {
       arm(w, w.object("btn"), PointerKind::Over, "over");
       arm(w, w.object("btn"), PointerKind::Out, "out");
       arm(w, w.object("sib"), PointerKind::Over, "over");
       arm(w, w.stage, PointerKind::Move, "move");
     },
     [](World& w) {
       // Entering btn gives Over before Move. The second move remains on btn and gives Move alone;
       // the third gives Out for btn, then Over for sib, then Move.
       w.stage.pointerMove(20, 20);
       w.stage.pointerMove(25, 20);
       w.stage.pointerMove(320, 20);
     },
     "over:btn:btn move:stage:btn move:stage:btn out:btn:btn over:sib:sib move:stage:sib"},
};

class Input : public ::testing::TestWithParam<InputCase> {};

TEST_P(Input, Case) {
  const InputCase& c = GetParam();
  // A new World for each case, so listeners, moved objects and trace lines do not carry over.
  World w(kScene);
  c.setup(w);
  c.action(w);
  EXPECT_EQ(w.trace.joined(), c.trace);
}

INSTANTIATE_TEST_SUITE_P(Cases, Input, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Input, HitFollowsTransformsAndTopmostChild) {
  World w(kScene);
  auto& btn = w.object("btn");
  btn.scaleX = 2;  // now 100 wide: covers x 10..110, over the hidden column
  EXPECT_EQ(w.stage.hitTarget(100, 20), &btn);
  w.root->x = 1000;  // the whole tree moves off the hit point
  EXPECT_EQ(w.stage.hitTarget(100, 20), nullptr);
  // Moved back, so that the miss below is due to visibility alone.
  w.root->x = 0;
  w.root->visible = false;  // an invisible ancestor hides everything
  EXPECT_EQ(w.stage.hitTarget(20, 20), nullptr);
}

TEST(Input, DragFollowsThePointerWithinBoundsUntilStopped) {
  World w(kScene);
  auto& btn = w.object("btn");
  w.stage.pointerDown(20, 20);
  // The rectangle limits the object's x and y, not its edges: x may reach 300 although the box
  // then extends to 350.
  btn.startDrag(true, Rect{0, 0, 300, 100});
  EXPECT_EQ(w.stage.dragged(), &btn);
  // the centre (35, 35) jumps onto the pointer (x would be -5), clamped to the bounds
  EXPECT_DOUBLE_EQ(btn.x, 0);
  EXPECT_DOUBLE_EQ(btn.y, 0);
  w.stage.pointerMove(100, 60);
  // The centre of the 50 px box follows the pointer: 100 - 25 = 75 and 60 - 25 = 35.
  EXPECT_DOUBLE_EQ(btn.x, 75);
  EXPECT_DOUBLE_EQ(btn.y, 35);
  w.stage.pointerMove(900, 900);  // clamped to the bounds
  EXPECT_DOUBLE_EQ(btn.x, 300);
  EXPECT_DOUBLE_EQ(btn.y, 100);
  btn.stopDrag();
  // The stopped object does not move, but the pointer position is remembered and is where the next
  // drag starts from.
  w.stage.pointerMove(50, 50);
  EXPECT_DOUBLE_EQ(btn.x, 300);
  EXPECT_EQ(w.stage.dragged(), nullptr);

  btn.startDrag(false);
  // The pointer goes from 50 to 60, so x goes from 300 to 310. That is past the old limit, so the
  // bounds of the first drag no longer apply.
  w.stage.pointerMove(60, 50);  // keeps the offset it had
  EXPECT_DOUBLE_EQ(btn.x, 310);
  w.stage.pointerLeave();
  EXPECT_EQ(w.stage.dragged(), nullptr);
}

TEST(Input, BackKeyReportsWhetherAListenerPreventedTheDefault) {
  World w(kScene);
  // With no listener nothing prevents the default, so the result is false.
  EXPECT_FALSE(w.stage.keyDown(Key::Back));
  int runs = 0;
  w.stage.addKeyListener("quit", [&](KeyEvent& e) {
    ++runs;
    if (e.key == Key::Back) e.preventDefault();
  });
  // Had this one replaced the first or joined it, runs would be 100 or 101 instead of 1.
  w.stage.addKeyListener("quit", [&](KeyEvent&) { runs += 100; });  // same key: ignored
  EXPECT_TRUE(w.stage.keyDown(Key::Back));
  EXPECT_EQ(runs, 1);
  w.stage.removeKeyListener("quit");
  EXPECT_FALSE(w.stage.keyDown(Key::Back));
}

// Unloading a package must leave none of its code behind: every kind of registration is dropped
// and its function object destroyed (the captured sentinel dies with it).
TEST(Input, CancellingADomainDropsAndDestroysEverythingItRegistered) {
  World w(kScene);
  DomainId package = domain::create("package");
  auto sentinel = std::make_shared<int>(0);
  std::weak_ptr<int> watch = sentinel;
  int ran = 0;
  {
    DomainScope scope(package);
    // A local copy for the callbacks to capture. It ends with the scope, so from then on only they
    // and sentinel hold the int.
    auto s = sentinel;
    w.object("btn").addListener(PointerKind::Click, "pkg", [s, &ran](PointerEvent&) { ++ran; });
    w.stage.addListener(PointerKind::Click, "pkg", [s, &ran](PointerEvent&) { ++ran; });
    w.stage.addEnterFrame("pkg", [s, &ran] { ++ran; });
    w.stage.addKeyListener("pkg", [s, &ran](KeyEvent&) { ++ran; });
    w.stage.addLeaveListener("pkg", [s, &ran] { ++ran; });
    w.root->addFrameScript(1, [s, &ran] { ++ran; });
  }
  int appRuns = 0;
  w.object("btn").addListener(PointerKind::Click, "app", [&](PointerEvent&) { ++appRuns; });
  // With the test's own pointer gone, the callbacks alone keep the int alive. The check below
  // proves that they do; without it, the expired check after the cancel would mean nothing.
  sentinel.reset();
  EXPECT_FALSE(watch.expired());

  domain::cancel(package);
  // Expired as soon as cancel returns, so the function objects are destroyed within the call and
  // not at the next event or frame.
  EXPECT_TRUE(watch.expired());
  w.tap(20, 20);
  w.stage.runEnterFrame();
  w.stage.keyDown(Key::Back);
  w.stage.pointerLeave();
  EXPECT_EQ(ran, 0);
  // btn still reacts to the tap through the listener made outside the scope, so the cancel took
  // only the package's registrations.
  EXPECT_EQ(appRuns, 1);
  EXPECT_FALSE(w.stage.hasEnterFrame("pkg"));
}

TEST(Input, EnterFrameBoundToAnOwnerEndsWithIt) {
  World w(kScene);
  int runs = 0;
  w.stage.addEnterFrame(
      "tick", [&] { ++runs; }, w.shared("btn"));
  w.stage.addEnterFrame("tick", [&] { runs += 100; });  // same key: ignored
  w.stage.runEnterFrame();
  // btn is only marked and not taken out of the tree; the mark alone has to end the callback.
  w.object("btn").markDestroyed();
  w.stage.runEnterFrame();
  EXPECT_EQ(runs, 1);
  // The entry itself is gone after the second pass, not merely skipped.
  EXPECT_FALSE(w.stage.hasEnterFrame("tick"));
}

}  // namespace
}  // namespace keyhole

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/core/Log.h"
#include "platform/display/Clip.h"

namespace keyhole {
namespace {

using test::World;

// root: 4 frames, "start" on 1 and "room" on 3.
//   keep [1,4] spans everything; a [1,1]; w [2,3] a two-frame clip with its own child g [1,1];
//   v [3,3] a view child.
const char* kScene = R"({
  "stage": { "width": 800, "height": 480, "fps": 24 },
  "symbols": {
    "Main": { "class": "Rec", "frames": 4, "labels": { "start": 1, "room": 3 },
      "placements": [
        { "name": "keep", "symbol": "Leaf", "span": [1, 4], "x": 10 },
        { "name": "a", "symbol": "Leaf", "span": [1, 1] },
        { "name": "w", "symbol": "Kid", "span": [2, 3] },
        { "name": "v", "symbol": "Leaf", "span": [3, 3], "x": 30 }
      ] },
    "Kid": { "class": "Rec", "frames": 2,
      "placements": [ { "name": "g", "symbol": "Leaf", "span": [1, 1] } ] },
    "Leaf": { "class": "Rec", "look": { "w": 10, "h": 10, "fill": "#336699" } }
  },
  "root": "Main"
})";

struct TimelineCase {
  const char* name;
  std::function<void(World&)> setup;  // hooks and state before the action
  std::function<void(World&)> action;
  const char* trace;                  // scripts that ran during the action, in order
  std::function<void(World&)> check;  // further expectations afterwards
};

void none(World&) {}

const TimelineCase kCases[] = {
    {"ArrivalByPlayRunsScriptThenNewChildren", none, [](World& w) { w.stage.advanceClips(); }, "root@2 w@1 g@1",
     [](World& w) {
       EXPECT_EQ(w.root->currentFrame(), 2);
       EXPECT_EQ(w.root->find("a"), nullptr);
       EXPECT_TRUE(w.root->isPlaying());
       EXPECT_TRUE(w.clip("w").isPlaying());      // several frames: plays from creation
       EXPECT_FALSE(w.clip("keep").isPlaying());  // one frame: never advances
     }},
    {"JumpRunsOnlyTheTargetScript", none, [](World& w) { w.root->gotoAndStop(3); }, "root@3 w@1 g@1 v@1",
     [](World& w) {
       EXPECT_FALSE(w.root->isPlaying());
       EXPECT_EQ(w.root->currentLabel(), "room");
     }},
    {"JumpByLabel", none, [](World& w) { w.root->gotoAndPlay("room"); }, "root@3 w@1 g@1 v@1",
     [](World& w) {
       EXPECT_EQ(w.root->currentFrame(), 3);
       EXPECT_TRUE(w.root->isPlaying());
     }},
    {"PlayingPastTheLastFrameGoesOnAtFrameOne", none,
     [](World& w) {
       w.root->gotoAndPlay(4);
       w.stage.advanceClips();
     },
     "root@4 root@1 a@1",
     [](World& w) {
       EXPECT_EQ(w.root->currentFrame(), 1);
       EXPECT_NE(w.root->find("a"), nullptr);
     }},
    {"CurrentLabelAtAnUnlabelledFrame", none, [](World& w) { w.root->gotoAndStop(4); }, "root@4",
     [](World& w) {
       EXPECT_EQ(w.root->currentLabel(), "room");
       w.root->gotoAndStop(2);
       EXPECT_EQ(w.root->currentLabel(), "start");
       EXPECT_EQ(w.clip("w").currentLabel(), "");  // a clip without labels
     }},
    {"JumpToTheFrameShownChangesNothing", [](World& w) { w.object("a").x = 77; },
     [](World& w) {
       w.root->gotoAndStop(1);
       w.root->gotoAndStop("start");
     },
     "",
     [](World& w) {
       EXPECT_EQ(w.object("a").x, 77);  // not rebuilt
       EXPECT_FALSE(w.root->isPlaying());
     }},
    {"ChildSpanningBothFramesKeepsItsState",
     [](World& w) {
       auto& keep = w.object("keep");
       keep.x = 99;
       keep.visible = false;
       keep.addListener(PointerKind::Click, "k", [](PointerEvent&) {});
       w.trace.hooks["root@3"] = [](Clip& root) {
         // same object, state untouched
         auto& keep = root.child("keep");
         EXPECT_EQ(keep.x, 99);
         EXPECT_FALSE(keep.visible);
         EXPECT_TRUE(keep.hasListener(PointerKind::Click, "k"));
       };
     },
     [](World& w) { w.root->gotoAndStop(3); }, "root@3 w@1 g@1 v@1",
     [](World& w) { EXPECT_FALSE(w.object("keep").destroyed()); }},
    {"ViewChildIsCreatedAfresh", none,
     [](World& w) {
       w.root->gotoAndStop(3);
       auto first = w.shared("v");
       first->x = 500;
       first->visible = false;
       w.root->gotoAndStop(2);
       EXPECT_TRUE(first->destroyed());
       EXPECT_EQ(first->parent(), nullptr);
       w.root->gotoAndStop(3);
       EXPECT_NE(w.shared("v"), first);
     },
     "root@3 w@1 g@1 v@1 root@2 root@3 v@1",
     [](World& w) {
       EXPECT_EQ(w.object("v").x, 30);  // the placement's, not the old instance's
       EXPECT_TRUE(w.object("v").visible);
     }},
    {"ChildScriptThatMovesItsParentDuringArrival",
     [](World& w) {
       w.trace.hooks["w@1"] = [&w](Clip& self) {
         w.root->gotoAndStop(1);  // destroys self (w), its g and v
         // self is still usable until its script returns
         w.trace.lines.push_back("after:" + self.name() + (self.destroyed() ? ":destroyed" : ""));
       };
     },
     [](World& w) { w.root->gotoAndStop(3); },
     // g's and v's frame-1 scripts never start: they were destroyed before their turn
     "root@3 w@1 root@1 a@1 after:w:destroyed",
     [](World& w) {
       EXPECT_EQ(w.root->currentFrame(), 1);
       EXPECT_EQ(w.root->find("w"), nullptr);
       EXPECT_EQ(w.root->find("v"), nullptr);
       EXPECT_NE(w.root->find("a"), nullptr);
     }},
    {"TwoJumpsInOneScriptLaterWinsBothScriptsRan",
     [](World& w) {
       w.trace.hooks["root@2"] = [](Clip& root) {
         root.gotoAndStop(3);
         root.gotoAndStop(4);
       };
     },
     [](World& w) { w.root->gotoAndStop(2); },
     // the jump to 3 keeps w (spans 2 and 3), and the jump to 4 removes it before its turn
     "root@2 root@3 v@1 root@4",
     [](World& w) {
       EXPECT_EQ(w.root->currentFrame(), 4);
       EXPECT_EQ(w.root->find("w"), nullptr);
       EXPECT_EQ(w.root->find("v"), nullptr);
     }},
    {"NewChildMovedOffItsFrameSkipsItsFrameOneArrival",
     [](World& w) { w.trace.hooks["root@3"] = [](Clip& root) { root.childAs<Clip>("w").gotoAndStop(2); }; },
     [](World& w) { w.root->gotoAndStop(3); }, "root@3 w@2 v@1",
     [](World& w) { EXPECT_EQ(w.clip("w").find("g"), nullptr); }},
    {"NextAndPrevFrameStepAndStop", none,
     [](World& w) {
       w.root->nextFrame();
       w.root->prevFrame();
       w.root->prevFrame();  // stays on 1
     },
     "root@2 w@1 g@1 root@1 a@1",
     [](World& w) {
       EXPECT_FALSE(w.root->isPlaying());
       EXPECT_EQ(w.root->currentFrame(), 1);
     }},
    {"StoppedClipDoesNotAdvance", [](World& w) { w.trace.hooks["root@2"] = [](Clip& root) { root.stop(); }; },
     [](World& w) {
       w.stage.advanceClips();
       w.stage.advanceClips();  // root stopped itself; w (created on the first tick) goes to 2
     },
     "root@2 w@1 g@1 w@2", [](World& w) { EXPECT_EQ(w.root->currentFrame(), 2); }},
};

class Timeline : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(Timeline, Case) {
  const TimelineCase& c = GetParam();
  World w(kScene);
  EXPECT_EQ(w.trace.joined(), "root@1 keep@1 a@1");  // the first frame's arrival
  w.trace.lines.clear();
  c.setup(w);
  c.action(w);
  EXPECT_EQ(w.trace.joined(), c.trace);
  c.check(w);
}

INSTANTIATE_TEST_SUITE_P(Cases, Timeline, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The advance visits only playing clips, yet in the order a walk of the tree as the tick began would
// meet them: a clip a script starts during the advance moves on in that tick when the walk had
// still to reach it, and not when it was already passed, wherever scripts moved things meanwhile.
// root (2 frames) holds p, q and r (2 frames each, living on both).
const char* kOrderScene = R"({
  "symbols": {
    "Main": { "class": "Rec", "frames": 2, "placements": [
      { "name": "p", "symbol": "Kid", "span": [1, 2] },
      { "name": "q", "symbol": "Kid", "span": [1, 2] },
      { "name": "r", "symbol": "Kid", "span": [1, 2] } ] },
    "Kid": { "class": "Rec", "frames": 2 } },
  "root": "Main" })";

struct AdvanceCase {
  const char* name;
  std::function<void(World&)> setup;  // before the tick: what is stopped, what the scripts do
  const char* trace;
};

Clip& kid(Clip& root, const char* name) { return root.childAs<Clip>(name); }

const AdvanceCase kAdvanceCases[] = {
    {"StartedBeforeTheWalkReachesItMovesOn",
     [](World& w) {
       w.clip("q").stop();
       w.trace.hooks["root@2"] = [](Clip& root) { kid(root, "q").play(); };
     },
     "root@2 p@2 q@2 r@2"},
    {"StartedAfterTheWalkPassedItWaits",
     [](World& w) {
       w.clip("p").stop();
       w.trace.hooks["q@2"] = [&w](Clip&) { w.clip("p").play(); };
     },
     "root@2 q@2 r@2"},
    {"ARaisedClipKeepsItsPlaceInThatTick",
     [](World& w) {
       w.clip("q").stop();
       w.trace.hooks["root@2"] = [](Clip& root) {
         root.raiseToTop(&root.child("p"));
         kid(root, "q").play();
       };
     },
     "root@2 p@2 q@2 r@2"},
    {"AClipMovedUnderALaterOneKeepsItsPlace",
     [](World& w) {
       w.clip("q").stop();
       w.trace.hooks["root@2"] = [](Clip& root) {
         auto q = root.shared(&root.child("q"));
         kid(root, "r").addChild(q);
         q->asClip()->play();
       };
     },
     "root@2 p@2 q@2 r@2"},
    {"AClipTakenOffAndPutBackFirstKeepsItsPlace",
     [](World& w) {
       w.clip("q").stop();
       w.trace.hooks["root@2"] = [](Clip& root) {
         auto q = root.removeChild(&root.child("q"));
         root.addChildAt(q, 0);
         q->asClip()->play();
       };
     },
     "root@2 p@2 q@2 r@2"},
    {"AClipOffTheStageAsTheTickBeganWaits",
     [](World& w) {
       auto q = w.root->removeChild(&w.object("q"));
       q->asClip()->stop();
       w.trace.hooks["root@2"] = [q](Clip& root) {
         kid(root, "r").addChild(q);
         q->asClip()->play();
       };
     },
     "root@2 p@2 r@2"},
};

class AdvanceOrder : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(AdvanceOrder, Case) {
  const AdvanceCase& c = GetParam();
  World w(kOrderScene);
  c.setup(w);
  w.trace.lines.clear();
  w.stage.advanceClips();
  EXPECT_EQ(w.trace.joined(), c.trace);
  w.trace.hooks.clear();
}

INSTANTIATE_TEST_SUITE_P(Cases, AdvanceOrder, ::testing::ValuesIn(kAdvanceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Timeline, FirstFrameOrderIsOwnScriptThenChildrenInDepthOrderAndSubtrees) {
  World w(R"({ "symbols": {
      "Main": { "class": "Rec", "placements": [
        { "name": "p", "symbol": "Kid" }, { "name": "q", "symbol": "Kid" } ] },
      "Kid": { "class": "Rec", "placements": [ { "name": "g", "symbol": "Leaf" } ] },
      "Leaf": { "class": "Rec" } },
    "root": "Main" })");
  EXPECT_EQ(w.trace.joined(), "root@1 p@1 g@1 q@1 g@1");
  w.trace.lines.clear();
  w.root->enterFirstFrame();  // only once
  EXPECT_EQ(w.trace.joined(), "");
}

// A lookup of an absent child stops that script only; the runtime logs it once and goes on.
TEST(Timeline, MissingChildInFrameScriptStopsThatScriptOnly) {
  std::vector<std::string> logged;
  log::setSink([&](const std::string& level, const std::string& line) { logged.push_back(level + " " + line); });
  {
    World w(kScene);
    w.trace.lines.clear();
    w.trace.hooks["root@2"] = [&w](Clip& root) {
      root.child("keep").x = 5;  // done before the failure: stays done
      root.child("zm8").visible = false;
      w.trace.lines.push_back("never");
    };
    w.trace.hooks["root@3"] = [](Clip& root) { root.gotoAndStop("nowhere"); };
    w.stage.advanceClips();
    EXPECT_EQ(w.object("keep").x, 5);
    w.stage.advanceClips();
    w.stage.advanceClips();
    // parents before children: root reaches 3 before w moves on to 2
    EXPECT_EQ(w.trace.joined(), "root@2 w@1 g@1 root@3 v@1 w@2 root@4");
  }
  log::setSink({});
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("zm8"), std::string::npos) << logged[0];
  EXPECT_NE(logged[0].find("root frame 2"), std::string::npos) << logged[0];
  EXPECT_NE(logged[1].find("nowhere"), std::string::npos) << logged[1];
}

TEST(Timeline, UnknownLabelThrowsMissingLabelWithoutMoving) {
  World w(kScene);
  EXPECT_THROW(w.root->gotoAndStop("nowhere"), MissingLabel);
  EXPECT_EQ(w.root->currentFrame(), 1);
  EXPECT_TRUE(w.root->isPlaying());
}

}  // namespace
}  // namespace keyhole

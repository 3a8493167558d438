#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "platform/display/Clip.h"
#include "platform/store/Store.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole {
namespace {

using test::addBox;

struct PlayRunnerTest : ::testing::Test, test::HostFixture {
  std::vector<std::string> seen;
  Container* room = nullptr;
  Container* door = nullptr;
  void SetUp() override {
    room = &addBox(stage, "room", 0, 0, 800, 480);
    door = &addBox(*room, "door", 100, 100, 100, 200);
    for (auto kind : {PointerKind::Press, PointerKind::Release, PointerKind::Click}) {
      door->addListener(kind, "log", [this, kind](PointerEvent&) {
        seen.push_back(std::string(toString(kind)) + "@" + std::to_string(loop.ticks()));
      });
    }
  }
};

TEST_F(PlayRunnerTest, TapPressesReleasesAndClicksAtTheNextTicksInputPhase) {
  auto out = play("frames 2\ntap door\n");
  ASSERT_TRUE(out.ok) << out.message;
  // Queued after tick 2, processed in tick 3, which the tap runs.
  EXPECT_EQ(seen, (std::vector<std::string>{"press@3", "release@3", "click@3"}));
  EXPECT_EQ(loop.ticks(), 3);
}

TEST_F(PlayRunnerTest, ATapOnACoveredInstanceFailsNamingTheBlocker) {
  Container& dialog = addBox(stage, "dialog", 50, 50, 300, 300);
  addBox(dialog, "blocker", 0, 0, 300, 300);
  auto out = play("expect visible door\ntap door\ntap door\n");
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.line, 2);
  EXPECT_EQ(out.message, "t.play:2: tap door: room.door is covered by dialog.blocker at (150, 200)");
  EXPECT_TRUE(seen.empty());  // nothing was pressed, and line 3 never ran
}

TEST_F(PlayRunnerTest, ATapOnAHiddenOrUnknownInstanceFailsWithWhatWasSeen) {
  door->visible = false;
  auto hidden = play("tap room.door\n");
  EXPECT_EQ(hidden.message, "t.play:1: tap room.door: room.door is hidden");
  auto bare = play("tap door\n");
  EXPECT_EQ(bare.message, "t.play:1: tap door: no visible instance named \"door\" (hidden: room.door)");
  door->visible = true;
  door->mouseEnabled = false;
  room->mouseEnabled = false;
  auto noInput = play("tap door\n");
  EXPECT_NE(noInput.message.find("nothing takes input at (150, 200)"), std::string::npos) << noInput.message;
}

TEST_F(PlayRunnerTest, WaitRunsTheTicksThatFitAndCarriesTheRest) {
  ASSERT_TRUE(play("wait 1000\n").ok);
  EXPECT_EQ(loop.ticks(), 24);
  ASSERT_TRUE(play("wait 20\nwait 20\n").ok);  // 40 ms: not yet a whole frame
  EXPECT_EQ(loop.ticks(), 24);
  ASSERT_TRUE(play("wait 2\n").ok);            // 42 ms: one frame
  EXPECT_EQ(loop.ticks(), 25);
}

TEST_F(PlayRunnerTest, ExpectationsReadLabelsVisibilityStoresFlagsAndCoins) {
  auto clip = std::make_shared<Clip>();
  clip->setName("game");
  stage.addChild(clip);
  hooks.setShellTimeline([&] { return clip.get(); });
  Store* park = stores.open("park");
  park->set("coinPoint", 150);
  park->set("inv2", Value(Value::Array{true, 2, 5, 1}));
  hooks.setFlagReader([](const std::string& name) -> std::optional<nlohmann::json> {
    if (name == "obj_taken3") return true;
    return std::nullopt;
  });
  hooks.setCoins([]() -> std::optional<long long> { return 150; });

  struct Case {
    const char* line;
    const char* failure;  // "" when it must hold
  } cases[] = {
      {"expect visible door", ""},
      {"expect hidden door", "visible: room.door"},
      {"expect hidden gone", ""},  // an instance that is not there is not shown
      {"expect store park coinPoint 150", ""},
      {"expect store park inv2 [true, 2, 5, 1]", ""},
      {"expect store park inv2 [true, 2, 5, 2]", "store \"park\" key \"inv2\" is [true, 2, 5, 1]"},
      {"expect store park inv9 1", "store \"park\" has no key \"inv9\" (keys: coinPoint, inv2)"},
      {"expect store escape1 saved true", "store \"escape1\" has no key \"saved\" (it is empty)"},
      {"expect flag obj_taken3 true", ""},
      {"expect flag obj_taken3 false", "obj_taken3 is true"},
      {"expect flag obj_taken99 true", "the level has no flag \"obj_taken99\""},
      {"expect coins 150", ""},
      {"expect coins 135", "coins are 150"},
  };
  for (const auto& c : cases) {
    auto out = play(std::string(c.line) + "\n");
    if (!*c.failure) {
      EXPECT_TRUE(out.ok) << c.line << " -> " << out.message;
    } else {
      EXPECT_FALSE(out.ok) << c.line;
      EXPECT_NE(out.message.find(c.failure), std::string::npos) << c.line << " -> " << out.message;
    }
  }
}

TEST_F(PlayRunnerTest, ExpectLabelReadsTheDefaultClipOrANamedOne) {
  auto lib = SymbolLibrary::load(R"({"symbols": {"T": {"frames": 3, "labels": {"a": 1, "b": 2}}}, "root": "T"})",
                                 "t.json", ClassRegistry());
  auto shell = std::static_pointer_cast<Clip>(lib->createRoot());
  shell->setName("Main");
  stage.addChild(shell);
  shell->gotoAndStop(3);
  hooks.setShellTimeline([&] { return shell.get(); });
  EXPECT_TRUE(play("expect label b\nexpect label shell b\nexpect label Main b\n").ok);
  auto wrong = play("expect label a\n");
  EXPECT_EQ(wrong.message, "t.play:1: expect label a: Main is on label \"b\" (frame 3)");
  EXPECT_NE(play("expect label room b\n").message.find("room is not a clip"), std::string::npos);
}

TEST_F(PlayRunnerTest, DragPressesTheItemsSlotMovesOverTheTargetAndReleasesThere) {
  Container& slot = addBox(stage, "pos1", 700, 400, 60, 60);
  Container& target = addBox(*room, "zm4", 400, 100, 50, 50);
  std::vector<std::string> trail;
  slot.addListener(PointerKind::Press, "t", [&](PointerEvent& e) { trail.push_back("press slot"); });
  target.addListener(PointerKind::Release, "t", [&](PointerEvent& e) {
    trail.push_back("release zm4 at " + std::to_string(int(e.stageX)) + "," + std::to_string(int(e.stageY)));
  });
  hooks.setDragSource([&](int item) -> DisplayObject* { return item == 5 ? &slot : nullptr; });
  auto out = play("drag 5 zm4\n");
  ASSERT_TRUE(out.ok) << out.message;
  EXPECT_EQ(trail, (std::vector<std::string>{"press slot", "release zm4 at 425,125"}));
  EXPECT_EQ(play("drag 6 zm4\n").message, "t.play:1: drag 6 zm4: no inventory slot on the page shown holds item 6");
}

TEST_F(PlayRunnerTest, TheBackKeyQuitsUnlessPreventedAndNothingRunsAfterwards) {
  stage.addKeyListener("keep", [](KeyEvent& e) { e.preventDefault(); });
  ASSERT_TRUE(play("key back\n").ok);
  EXPECT_FALSE(loop.quitRequested());
  stage.removeKeyListener("keep");
  auto out = play("key back\ntap door\n");
  EXPECT_TRUE(loop.quitRequested());
  EXPECT_EQ(out.message, "t.play:2: tap door: the app has quit (back key at line 1)");
  EXPECT_TRUE(seen.empty());
}

TEST_F(PlayRunnerTest, AnUnreadableScriptOrABadLineFailsBeforeAnythingRuns) {
  auto bad = play("tap door\nfly away\n");
  EXPECT_EQ(bad.message, "t.play:2: fly away: unknown command \"fly\"");
  EXPECT_TRUE(seen.empty());
  PlayRunner runner(context());
  EXPECT_NE(runner.runFile("/nonexistent/x.play").message.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace keyhole

/*
 * Runs short play scripts against a small stage and checks both their effects and the wording of
 * their failures. A script is read whole, includes too, before its first command runs; then the
 * commands act in order through the stage and the frame loop, and the first failure ends the run.
 * Simple scripts go through play(), which reports them under the name t.play, while tests that
 * need files, a sound device, recorded links or a command cap build a PlayRunner from context().
 * Listeners on the boxes record what the pointer did, so a test can also show that a refused
 * script touched nothing.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/display/Clip.h"
#include "platform/links/LinkOpener.h"
#include "platform/store/Store.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole {
namespace {

using test::addBox;

// Gives each test a stage with a door inside a room and a log of the pointer events that reach the
// door. Tests about refusal rely on `seen` staying empty.
struct PlayRunnerTest : ::testing::Test, test::HostFixture {
  // One entry per event, as the kind and the tick in which it arrived, for example "press@3".
  std::vector<std::string> seen;
  // The room lies on the stage and the door inside the room, which is why messages call the door
  // room.door.
  Container* room = nullptr;
  Container* door = nullptr;
  void SetUp() override {
    room = &addBox(stage, "room", 0, 0, 800, 480);
    // The door covers x 100 to 200 and y 100 to 300, so its centre is (150, 200), the point that
    // the tap messages quote.
    door = &addBox(*room, "door", 100, 100, 100, 200);
    for (auto kind : {PointerKind::Press, PointerKind::Release, PointerKind::Click}) {
      // `kind` is captured by value because the loop variable is gone by the time an event
      // arrives.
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
  // Two ticks come from the frames command and one from the tap itself; a tap that only queued its
  // events would leave the count at 2.
  EXPECT_EQ(loop.ticks(), 3);
}

TEST_F(PlayRunnerTest, ATapOnACoveredInstanceFailsNamingTheBlocker) {
  // The dialog is added after the room and covers 50 to 350 both ways, so its blocker takes the
  // point (150, 200) at the door's centre.
  Container& dialog = addBox(stage, "dialog", 50, 50, 300, 300);
  addBox(dialog, "blocker", 0, 0, 300, 300);
  auto out = play("expect visible door\ntap door\ntap door\n");
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.line, 2);
  EXPECT_EQ(out.message, "t.play:2: tap door: room.door is covered by dialog.blocker at (150, 200)");
  EXPECT_TRUE(seen.empty());  // nothing was pressed, and line 3 never ran
}

// A dotted path and a bare name fail differently. The path finds the hidden instance and says so,
// while the bare name looks among visible instances and lists the hidden match as a hint.
TEST_F(PlayRunnerTest, ATapOnAHiddenOrUnknownInstanceFailsWithWhatWasSeen) {
  door->visible = false;
  auto hidden = play("tap room.door\n");
  EXPECT_EQ(hidden.message, "t.play:1: tap room.door: room.door is hidden");
  auto bare = play("tap door\n");
  EXPECT_EQ(bare.message, "t.play:1: tap door: no visible instance named \"door\" (hidden: room.door)");
  door->visible = true;
  door->mouseEnabled = false;
  // The room lies under the same point, so it must refuse input as well before nothing at all is
  // left there to take the tap.
  room->mouseEnabled = false;
  auto noInput = play("tap door\n");
  EXPECT_NE(noInput.message.find("nothing takes input at (150, 200)"), std::string::npos) << noInput.message;
}

// At 24 frames a second a frame lasts about 41.67 ms, so 1000 ms gives exactly 24 ticks. The next
// 20 + 20 = 40 ms are too short for one, and 2 more make 42 ms and release tick 25. The remainder
// must survive from one play() call to the next for this to work.
TEST_F(PlayRunnerTest, WaitRunsTheTicksThatFitAndCarriesTheRest) {
  ASSERT_TRUE(play("wait 1000\n").ok);
  EXPECT_EQ(loop.ticks(), 24);
  ASSERT_TRUE(play("wait 20\nwait 20\n").ok);  // 40 ms: not yet a whole frame
  EXPECT_EQ(loop.ticks(), 24);
  ASSERT_TRUE(play("wait 2\n").ok);  // 42 ms: one frame
  EXPECT_EQ(loop.ticks(), 25);
}

TEST_F(PlayRunnerTest, ExpectationsReadLabelsVisibilityStoresFlagsAndCoins) {
  auto clip = std::make_shared<Clip>();
  clip->setName("game");
  stage.addChild(clip);
  // The hook returns a plain pointer, so `clip` has to stay alive for as long as scripts may ask
  // for the timeline.
  hooks.setShellTimeline([&] { return clip.get(); });
  Store* park = stores.open("park");
  park->set("coinPoint", 150);
  park->set("inv2", Value(Value::Array{true, 2, 5, 1}));
  // An empty optional means that the level has no such flag, which is reported differently from a
  // flag with another value.
  hooks.setFlagReader([](const std::string& name) -> std::optional<nlohmann::json> {
    if (name == "obj_taken3") return true;
    return std::nullopt;
  });
  hooks.setCoins([]() -> std::optional<long long> { return 150; });

  // A failure text is a fragment of the expected message. The store cases tell apart a wrong
  // value, a missing key in a filled store, where the existing keys are listed, and a store with
  // nothing in it.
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
  // Each line runs as a script of its own, because a failing line would stop the ones after it.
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

// The clip can be reached without a name, as "shell" through the timeline hook, or by its instance
// name Main. Label b starts at frame 2 and still counts at frame 3, which has no label of its own.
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
  // The room is a plain container without a timeline, so asking for its label fails instead of
  // reading as an empty label.
  EXPECT_NE(play("expect label room b\n").message.find("room is not a clip"), std::string::npos);
}

// The drag source hook turns an item number into the slot that shows it. The target starts at
// (400, 100) and is 50 wide and high, and its room sits at the stage origin, so the release must
// land on its centre (425, 125).
TEST_F(PlayRunnerTest, DragPressesTheItemsSlotMovesOverTheTargetAndReleasesThere) {
  Container& slot = addBox(stage, "pos1", 700, 400, 60, 60);
  Container& target = addBox(*room, "zm4", 400, 100, 50, 50);
  std::vector<std::string> trail;
  slot.addListener(PointerKind::Press, "t", [&](PointerEvent& e) { trail.push_back("press slot"); });
  target.addListener(PointerKind::Release, "t", [&](PointerEvent& e) {
    trail.push_back("release zm4 at " + std::to_string(int(e.stageX)) + "," + std::to_string(int(e.stageY)));
  });
  // Null stands for an item that no slot shows; the drag of item 6 must then fail with a message
  // naming the item.
  hooks.setDragSource([&](int item) -> DisplayObject* { return item == 5 ? &slot : nullptr; });
  auto out = play("drag 5 zm4\n");
  ASSERT_TRUE(out.ok) << out.message;
  EXPECT_EQ(trail, (std::vector<std::string>{"press slot", "release zm4 at 425,125"}));
  EXPECT_EQ(play("drag 6 zm4\n").message, "t.play:1: drag 6 zm4: no inventory slot on the page shown holds item 6");
}

// With the word `part` the thing dragged is found by instance name, so no drag source hook is set
// here.
TEST_F(PlayRunnerTest, ADragOfAPartPressesItMovesOverTheTargetAndReleasesThere) {
  Container& piece = addBox(*room, "piece", 600, 300, 40, 40);
  Container& slot = addBox(*room, "slot", 400, 100, 50, 50);
  std::vector<std::string> trail;
  piece.addListener(PointerKind::Press, "t", [&](PointerEvent&) { trail.push_back("press piece"); });
  // Listens on the stage so that moves are recorded whichever part lies under the pointer.
  stage.addListener(PointerKind::Move, "t", [&](PointerEvent& e) {
    trail.push_back("move " + std::to_string(int(e.stageX)) + "," + std::to_string(int(e.stageY)));
  });
  slot.addListener(PointerKind::Release, "t", [&](PointerEvent& e) {
    trail.push_back("release slot at " + std::to_string(int(e.stageX)) + "," + std::to_string(int(e.stageY)));
  });
  auto out = play("drag part piece slot\n");
  ASSERT_TRUE(out.ok) << out.message;
  // Only the first event, the last event and a move onto the target's centre are pinned, so the
  // number of moves between them is free to change.
  EXPECT_EQ(trail.front(), "press piece");
  EXPECT_EQ(trail.back(), "release slot at 425,125");
  EXPECT_NE(std::find(trail.begin(), trail.end(), "move 425,125"), trail.end());
  // An unknown target lets go where the press was, so nothing stays held.
  trail.clear();
  out = play("drag part piece nowhere\n");
  EXPECT_NE(out.message.find("t.play:1: drag part piece nowhere: "), std::string::npos) << out.message;
  EXPECT_FALSE(stage.pointerDownNow());
  EXPECT_NE(play("drag part nowhere slot\n").message.find("nowhere"), std::string::npos);
}

// Going on to the door takes the pointer off the lamp, which gives the lamp its "out" after its
// "over". A press on the lamp would show up as a third entry.
TEST_F(PlayRunnerTest, MoveHoversThePointerOverAPartWithoutPressing) {
  Container& lamp = addBox(*room, "lamp", 500, 100, 40, 40);
  std::vector<std::string> trail;
  for (auto kind : {PointerKind::Over, PointerKind::Out, PointerKind::Press}) {
    lamp.addListener(kind, "t", [&trail, kind](PointerEvent&) { trail.push_back(toString(kind)); });
  }
  ASSERT_TRUE(play("move lamp\nmove door\n").ok);
  EXPECT_EQ(trail, (std::vector<std::string>{"over", "out"}));
  EXPECT_TRUE(seen.empty());  // the door was hovered, never pressed
  // A move needs a visible instance just as a tap does.
  lamp.visible = false;
  EXPECT_NE(play("move lamp\n").message.find("t.play:1: move lamp: no visible instance named \"lamp\""),
            std::string::npos);
}

TEST_F(PlayRunnerTest, ExpectFrameMusicAndLinkReadTheClipTheSoundAndTheOpenedLinks) {
  auto lib = SymbolLibrary::load(R"({"symbols": {"W": {"frames": 5}}, "root": "W"})", "w.json", ClassRegistry());
  auto clip = std::static_pointer_cast<Clip>(lib->createRoot());
  clip->setName("wheel");
  stage.addChild(clip);
  clip->gotoAndStop(3);
  RecordingAudio audio;
  RecordingLinkOpener links;
  // The fixture's context has neither sound nor recorded links, so both are added to a copy. The
  // runner follows these objects by pointer, and therefore sees music and links that start after
  // it was built.
  PlayContext ctx = context();
  ctx.audio = &audio;
  ctx.openedLinks = &links.opened();
  PlayRunner runner(ctx);
  // Gives back only the message, which is empty when the line holds. The same runner serves each
  // call, so what one link check consumed stays consumed for the next.
  auto run = [&](const std::string& line) { return runner.runText(line + "\n", "t.play").message; };

  EXPECT_EQ(run("expect frame wheel 3"), "");
  EXPECT_EQ(run("expect frame wheel 4"), "t.play:1: expect frame wheel 4: wheel is on frame 3 (label \"\")");
  EXPECT_EQ(run("expect frame room 1"), "t.play:1: expect frame room 1: room is not a clip");

  EXPECT_EQ(run("expect music stopped"), "");
  EXPECT_EQ(run("expect music playing"), "t.play:1: expect music playing: no music is playing");
  audio.playMusic("theme", 1.0);
  EXPECT_EQ(run("expect music playing"), "");
  EXPECT_EQ(run("expect music stopped"), "t.play:1: expect music stopped: the music \"theme\" is playing");

  // Each check consumes the openings up to its match: one opening answers one check.
  EXPECT_EQ(run("expect link https://a.test/"),
            "t.play:1: expect link https://a.test/: no link was opened since the last check");
  // The check for a.test passes over b.test and consumes both openings, so the same check repeated
  // finds none. The later c.test is a new opening that does not match, and the message names it.
  links.open("https://b.test/");
  links.open("https://a.test/");
  EXPECT_EQ(run("expect link https://a.test/"), "");
  EXPECT_NE(run("expect link https://a.test/").find("no link was opened since the last check"), std::string::npos);
  links.open("https://c.test/");
  EXPECT_EQ(run("expect link https://a.test/"),
            "t.play:1: expect link https://a.test/: opened instead: https://c.test/");

  // Without a sound device or a link record the checks fail with their own message. Even "stopped"
  // must not pass merely because there is nothing to ask.
  PlayRunner bare(context());
  EXPECT_NE(bare.runText("expect music stopped\n", "t.play").message.find("no sound"), std::string::npos);
  EXPECT_NE(bare.runText("expect link https://a.test/\n", "t.play").message.find("not recorded"), std::string::npos);
}

// Once the app has quit, `expect quit` may be repeated, and it holds in a later script too, but
// any command that needs the app, such as a tap, is refused.
TEST_F(PlayRunnerTest, ExpectQuitHoldsOnlyOnceTheAppHasQuit) {
  EXPECT_EQ(play("expect quit\n").message, "t.play:1: expect quit: the app is still running");
  auto out = play("key back\nexpect quit\nexpect quit\n");
  EXPECT_TRUE(out.ok) << out.message;
  // The quit came from an earlier script, so the message cannot name a line with the back key,
  // unlike when both stand in one script.
  EXPECT_EQ(play("expect quit\ntap door\n").message, "t.play:2: tap door: the app has quit");
}

TEST_F(PlayRunnerTest, IncludesSpliceInScriptsFromTheIncludingScriptsFolder) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(data.path()) / "scripts";
  fs::create_directories(dir / "common");
  // Opening the stream truncates the file, so writing a name again replaces the script, which the
  // cases below use to swap the innermost one.
  auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; };
  write("main.play", "include common/prefix.play\ntap door\n");
  // inner.play is found beside prefix.play in common, not beside main.play, so each include is
  // resolved from the folder of the script that holds it.
  write("common/prefix.play", "# shared\ninclude inner.play\nexpect hidden nothing\n");
  write("common/inner.play", "press door\nrelease door\n");
  PlayRunner runner(context());
  auto out = runner.runFile((dir / "main.play").string());
  ASSERT_TRUE(out.ok) << out.message;
  EXPECT_EQ(seen.size(), 6u);  // press, release, click from the inner script, then the tap's three

  // Errors name the file and line where they are, and the include line that failed.
  const std::string common = (dir / "common").string();
  // Each case rewrites the innermost script while the two outer ones stay as they are, and is
  // matched by index with the message in `wanted`, so both lists must keep the same order and
  // length.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"common/inner.play", "press door\nfly\n"},  // a bad line inside an include
      {"common/inner.play", "include ../main.play\n"}, {"common/inner.play", "include inner.play\n"},  // a cycle
      {"common/inner.play", "include missing.play\n"}, {"common/inner.play", "tap nowhere\n"},
  };
  const std::vector<std::string> wanted = {
      common + "/inner.play:2: fly: unknown command \"fly\"",
      common + "/inner.play:1: include ../main.play: bad file",
      common + "/inner.play:1: include inner.play: include cycle: " + common + "/inner.play is already being read",
      common + "/inner.play:1: include missing.play: cannot read " + common + "/missing.play: ",
      common + "/inner.play:1: tap nowhere: ",
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    write(cases[i].first, cases[i].second);
    PlayRunner r(context());
    auto bad = r.runFile((dir / "main.play").string());
    EXPECT_FALSE(bad.ok);
    // Only the start of the message is compared, because what follows, such as the system's reason
    // for an unreadable file, may vary.
    EXPECT_EQ(bad.message.rfind(wanted[i], 0), 0u) << bad.message;
  }
  // A deep chain stops at the depth bound with a clear line.
  for (int n = 0; n < 12; ++n)
    write("d" + std::to_string(n) + ".play", "include d" + std::to_string(n + 1) + ".play\n");
  // d11 includes a d12 that was never written. The depth bound has to trip well before that, or
  // the message would be about a missing file.
  PlayRunner deep(context());
  EXPECT_NE(deep.runFile((dir / "d0.play").string()).message.find("includes nest deeper than 8"), std::string::npos);
  // Includes may fan out: their total is bounded too, so a small script cannot ask for billions of lines.
  std::string many;
  // These 300 includes sit side by side, one level deep, so the total trips and not the depth.
  for (int n = 0; n < 300; ++n) many += "include leaf.play\n";
  write("leaf.play", "wait 0\n");
  write("many.play", many);
  PlayRunner wide(context());
  EXPECT_NE(wide.runFile((dir / "many.play").string()).message.find("more than 256 includes"), std::string::npos);
}

// The commands a script holds with its includes are bounded: up to the cap it runs, the command
// past it is refused before anything runs, wherever it sits.
TEST_F(PlayRunnerTest, CommandsPastTheCapAreRefusedBeforeAnythingRuns) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(data.path()) / "capped";
  fs::create_directories(dir);
  auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; };
  // Counts as two commands, since the comment is none. at.play makes 2 + 2 + 1 = 5 and just fits,
  // which also shows that include lines do not count.
  write("two.play", "tap door\n# a comment is no command\nwait 0\n");
  write("at.play", "include two.play\ninclude two.play\nwait 0\n");
  write("over.play", "include two.play\ninclude two.play\nwait 0\ntap door\n");
  write("inside.play", "wait 0\nwait 0\ninclude two.play\ninclude two.play\n");
  PlayContext capped = context();
  capped.maxCommands = 5;
  PlayRunner at(capped);
  auto fits = at.runFile((dir / "at.play").string());
  ASSERT_TRUE(fits.ok) << fits.message;
  // Two taps with a press, a release and a click each give six entries.
  EXPECT_EQ(seen.size(), 6u) << "both taps ran";

  seen.clear();
  PlayRunner over(capped);
  EXPECT_EQ(over.runFile((dir / "over.play").string()).message,
            (dir / "over.play").string() + ":4: tap door: more than 5 commands with the includes");
  PlayRunner inside(capped);
  EXPECT_EQ(inside.runFile((dir / "inside.play").string()).message,
            (dir / "two.play").string() + ":3: wait 0: more than 5 commands with the includes");
  EXPECT_TRUE(seen.empty()) << "a refused script runs nothing";
}

TEST_F(PlayRunnerTest, TheBackKeyQuitsUnlessPreventedAndNothingRunsAfterwards) {
  // Preventing the default on the key event is what holds the quit back. With the listener
  // removed, the same key ends the app, and the tap after it is refused with the line of the back
  // key.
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
  // The tap stands before the bad line and is valid, yet it must not have run.
  EXPECT_TRUE(seen.empty());
  PlayRunner runner(context());
  EXPECT_NE(runner.runFile("/nonexistent/x.play").message.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace keyhole

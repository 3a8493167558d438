#include "TestLevel.h"

#include <string>
#include <utility>

#include "engine/Dragger.h"
#include "engine/EngineClasses.h"
#include "engine/Navigator.h"
#include "engine/chrome/ChromeClasses.h"
#include "levelstate/Data.h"
#include "puzzles/PuzzleClasses.h"

namespace keyhole::testlevel {

namespace {

// A piece that plays its animation once and rests on its last frame.
class TestAnim : public Clip {
 public:
  void onCreated() override {
    stop();
    addFrameScript(totalFrames(), [this] { stop(); });
  }
};

}  // namespace

TestLevelGame::TestLevelGame() : GameClip(makeTables()) {}

std::unique_ptr<ViewNavigator> TestLevelGame::makeNavigator() {
  return std::make_unique<Navigator>(*this, makeNavigationTables());
}

std::unique_ptr<ItemDragger> TestLevelGame::makeDragger() { return std::make_unique<Dragger>(*this, makeDropTable()); }

void TestLevelGame::recordView(const std::string& label) {
  Data::currentlabel = label;
  sharedobj().set("currentlabel", Data::currentlabel);
}

void TestLevelGame::hideIf(const std::string& instance, bool condition) {
  if (condition) child(instance).visible = false;
}

void TestLevelGame::showHintButton(bool show) { child("hint_btn").visible = show; }

void TestLevelGame::onCreated() {
  GameClip::onCreated();
  addFrameScript(frameOf("main1"), [this] {
    recordView("main1");
    auto& door = childAs<Clip>("zm1");
    door.gotoAndStop(Data::obj_hit[1] ? door.totalFrames() : 1);
    hideIf("object1", Data::obj_taken[1]);
  });
  addFrameScript(frameOf("main2"), [this] {
    recordView("main2");
    hideIf("object3", Data::obj_taken[3]);
    auto& tray = childAs<Clip>("zm3");
    tray.childAs<Clip>("s1").gotoAndStop(Data::obj_hit[3] ? 2 : 1);
    tray.childAs<Clip>("s2").gotoAndStop(Data::obj_hit[4] ? 2 : 1);
  });
  addFrameScript(frameOf("zoom1"), [this] {
    backstr = "main1";
    recordView("zoom1");
    writeFlag("Clue1_saw");
    hideIf("object5", Data::obj_taken[5]);
    hideIf("object29", Data::obj_taken[29]);
    showHintButton(true);
  });
  addFrameScript(frameOf("zoom2"), [this] {
    backstr = "main2";
    recordView("zoom2");
    hideIf("object6", Data::obj_taken[6]);
    hideIf("object30", Data::obj_taken[30]);
    showHintButton(false);
  });
  addFrameScript(frameOf("zoom3"), [this] {
    backstr = "main2";
    recordView("zoom3");
    childAs<Clip>("zm2").gotoAndStop(Data::obj_hit[2] ? 2 : 1);
    auto& stand = childAs<Clip>("zm4");
    stand.gotoAndStop(Data::obj_hit[5] && Data::obj_hit[6] ? 2 : 1);
    stand.childAs<Clip>("v1").gotoAndStop(Data::obj_hit[5] ? 2 : 1);
    stand.childAs<Clip>("v2").gotoAndStop(Data::obj_hit[6] ? 2 : 1);
    showHintButton(true);
    if (Data::obj_hit[2]) showHintButton(false);
  });
  addFrameScript(frameOf("iner1"), [this] { hideIf("object4", Data::obj_taken[4]); });
  // The hall and its lock: the clips placed there restore themselves from the level state.
  addFrameScript(frameOf("main3"), [this] {
    recordView("main3");
    showHintButton(false);
  });
  addFrameScript(frameOf("zoom4"), [this] {
    backstr = "main3";
    recordView("zoom4");
    showHintButton(!Data::puzzlesolved[kLockFlag]);
  });
  // The puzzle showcase: each close-up's clip restores itself from its flag.
  for (const auto& [view, back] : {std::pair{"zoom5", "main1"}, std::pair{"zoom6", "main2"},
                                   std::pair{"zoom7", "main3"}, std::pair{"zoom8", "main2"}}) {
    addFrameScript(frameOf(view), [this, view = std::string(view), back = std::string(back)] {
      backstr = back;
      recordView(view);
      showHintButton(false);
    });
  }
  addFrameScript(frameOf("iner3"), [this] { writeFlag("Clue" + std::to_string(kCardClue) + "_saw"); });
}

std::shared_ptr<Clip> buildRoot(std::string_view sceneJson, const std::string& path) {
  ClassRegistry classes;
  registerChromeClasses(classes);
  registerPuzzleClasses(classes);
  classes.add<TestLevelGame>("TestLevelGame");
  classes.add<TestAnim>("TestAnim");
  return buildLevelRoot(sceneJson, path, std::move(classes));
}

}  // namespace keyhole::testlevel

#include "TestLevel.h"

#include "engine/EngineClasses.h"
#include "levelstate/Data.h"

namespace keyhole::testlevel {

TestLevelGame::TestLevelGame() : GameClip(makeTables()) {}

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
    childAs<Clip>("zm1").gotoAndStop(Data::obj_hit[1] ? 3 : 1);
    hideIf("object1", Data::obj_taken[1]);
  });
  addFrameScript(frameOf("main2"), [this] {
    recordView("main2");
    hideIf("object3", Data::obj_taken[3]);
  });
  addFrameScript(frameOf("zoom1"), [this] {
    backstr = "main1";
    recordView("zoom1");
    writeFlag("Clue1_saw");
    hideIf("object5", Data::obj_taken[5]);
    showHintButton(true);
  });
  addFrameScript(frameOf("zoom2"), [this] {
    backstr = "main2";
    recordView("zoom2");
    hideIf("object6", Data::obj_taken[6]);
    showHintButton(false);
  });
  addFrameScript(frameOf("zoom3"), [this] {
    backstr = "main2";
    recordView("zoom3");
    childAs<Clip>("zm2").gotoAndStop(Data::obj_hit[2] ? 2 : 1);
    showHintButton(true);
    if (Data::obj_hit[2]) showHintButton(false);
  });
  addFrameScript(frameOf("iner1"), [this] { hideIf("object4", Data::obj_taken[4]); });
}

std::shared_ptr<Clip> buildRoot(std::string_view sceneJson, const std::string& path) {
  ClassRegistry classes;
  classes.add<TestLevelGame>("TestLevelGame");
  return buildLevelRoot(sceneJson, path, std::move(classes));
}

}  // namespace keyhole::testlevel

/*
 * Gives the shell's small clips their behaviour through frame scripts added when the clip is
 * created, and registers their classes. A script looks up Main when its frame runs and leaves the
 * shell alone when there is none.
 */
#include "shell/ShellClips.h"

#include <string>

#include "platform/display/TextField.h"
#include "platform/timeline/ClassRegistry.h"
#include "shell/LevelHost.h"
#include "shell/Main.h"
#include "shell/PanelClasses.h"

namespace keyhole::shell {

void IntroAnim::onCreated() {
  addFrameScript(kRevealFrame, [this] {
    stop();
    if (Main* main = findMain(this)) main->part("continue_btn").visible = true;
  });
}

void MapButton::onCreated() {
  addFrameScript(1, [this] {
    stop();
    Main* main = findMain(this);
    if (!main) return;
    child("mc").addListener(PointerKind::Release, "levelSelectfun",
                            main->handler([](Main& m) { m.levelHost().levelSelectfun(); }));
  });
}

void StillClip::onCreated() {
  // The script halts the clip whenever playback comes round to frame 1; the direct stop holds a
  // new clip before it plays at all.
  addFrameScript(1, [this] { stop(); });
  stop();
}

void LoadingBar::onCreated() {
  for (int frame = 1; frame <= totalFrames(); ++frame) {
    // Each frame captures its own number by value: sending the bar to frame 40 sets the fill's
    // scaleX to 0.4 and the text to "40%".
    addFrameScript(frame, [this, frame] {
      stop();
      show(frame);
    });
  }
  stop();
}

void LoadingBar::show(int percent) {
  child("barfill").scaleX = percent / 100.0;
  childAs<TextField>("pct").text = std::to_string(percent) + "%";
}

void addShellClasses(ClassRegistry& classes) {
  classes.add<Main>("Main");
  classes.add<IntroAnim>("IntroAnim");
  classes.add<MapButton>("MapButton");
  classes.add<StillClip>("StillClip");
  classes.add<LoadingBar>("LoadingBar");
  addPanelClasses(classes);  // the panels and small buttons
}

}  // namespace keyhole::shell

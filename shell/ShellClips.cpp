#include "shell/ShellClips.h"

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
  addFrameScript(1, [this] { stop(); });
  stop();
}

void addShellClasses(ClassRegistry& classes) {
  classes.add<Main>("Main");
  classes.add<IntroAnim>("IntroAnim");
  classes.add<MapButton>("MapButton");
  classes.add<StillClip>("StillClip");
  addPanelClasses(classes);  // the panels and small buttons
}

}  // namespace keyhole::shell

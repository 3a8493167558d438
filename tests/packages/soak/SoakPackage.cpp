// A test package for the load/unload soak: its root, built from its embedded scene, arms one of each
// kind of callback a level registers with the runtime when it reaches the stage (a delay, a
// repeating timer, a tween with a completion, a sound, stage listeners for enter-frame and press)
// and a frame script. Each callback reports through the log with the tag "soak package:", so a
// test sees whether anything of the package runs once it is unloaded.

#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/package/LevelEntry.h"
#include "platform/package/PackageScene.h"
#include "platform/time/Scheduler.h"
#include "platform/timeline/SymbolLibrary.h"
#include "platform/tween/Tweens.h"

namespace {

void report(const std::string& what) { keyhole::log::debug("soak package: " + what); }

// Some state of the package's own, captured by every callback (freed only when the runtime lets go).
struct Armed {
  std::string tag = std::string(2048, 's');
};

class SoakRoot : public keyhole::Clip {
 public:
  void onCreated() override {
    addFrameScript(2, [] { report("frame script fired"); });
  }

  void onAddedToStage() override {
    keyhole::Runtime& rt = keyhole::runtime();
    auto armed = std::make_shared<Armed>();
    auto self = std::static_pointer_cast<keyhole::Clip>(shared_from_this());
    if (rt.scheduler) {
      rt.scheduler->delay(1000, [armed] { report("delay fired"); });
      rt.scheduler->every(250, [armed] { report("timer fired"); });
    }
    if (rt.tweens) {
      rt.tweens->to(self, keyhole::TweenProperty::X, 400, 500, keyhole::Ease::Linear,
                    [armed] { report("tween fired"); });
    }
    if (rt.audio) rt.audio->playMusic("soak", 1.0);
    if (rt.audio) rt.audio->play("tick", 1.0);
    if (rt.stage) {
      rt.stage->addEnterFrame("soak", [armed] { report("enter frame fired"); });
      rt.stage->addListener(keyhole::PointerKind::Press, "soak",
                            [armed](keyhole::PointerEvent&) { report("stage press fired"); });
    }
    play();
    report("armed");
  }
};

std::shared_ptr<keyhole::Clip> makeRoot() {
  keyhole::ClassRegistry classes;
  classes.add<SoakRoot>("SoakRoot");
  auto lib = keyhole::SymbolLibrary::load(
      std::string_view(keyhole::package_scene::kSceneJson, keyhole::package_scene::kSceneSize), "soak/scene.json",
      std::move(classes));
  return std::dynamic_pointer_cast<keyhole::Clip>(lib->createRoot());
}

}  // namespace

KEYHOLE_LEVEL_ENTRY(KEYHOLE_PACKAGE_LEVEL, &makeRoot)

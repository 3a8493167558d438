// A level package for the host screen's tests. It keeps the level contract: its root's first frame
// runs without the shell and stops there, the root links the shell and hides its loading animation
// once it is on the stage, and its game clip "gameMc" goes from "start" to "play" to "end" when its
// buttons testplay and testend are tapped. On "play" it starts one of everything an unload must
// cancel (a timer, a delay, a tween, a sound, stage listeners), each of which logs when it runs,
// and writes "played" into its store "escape<N>".
// testpause switches the pause layer pauseBg and tells the shell (mutefun2). Built without the pause
// layer when HOSTPKG_NO_PAUSE is defined.

#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/package/LevelEntry.h"
#include "platform/package/PackageScene.h"
#include "platform/package/ShellServices.h"
#include "platform/store/StoreRegistry.h"
#include "platform/time/Scheduler.h"
#include "platform/timeline/ClassRegistry.h"
#include "platform/timeline/SymbolLibrary.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace keyhole;

int rootsMade = 0;  // one copy per load: a fresh load always reports 1

// What ran, for the tests' log sink (and KEYHOLE_DEBUG): a debug line, so a play run stays quiet.
void say(const std::string& what) { log::debug("hostpkg " + std::to_string(KEYHOLE_PACKAGE_LEVEL) + ": " + what); }

class HostPkgRoot : public Clip {
 public:
  void onCreated() override {
    addFrameScript(1, [this] {
      stop();
      for (const char* panel : {"hintpanel", "skippanel"}) {
        if (DisplayObject* p = find(panel)) p->visible = false;
      }
      // Nothing here may need the shell: it is not there yet.
      say(std::string("first frame, shell ") + (findShell(this) ? "present" : "absent"));
    });
  }
  void onAddedToStage() override {
    ShellServices* shell = findShell(this);
    if (!shell) return;
    theParent = shell;
    if (DisplayObject* loading = shell->LoaderAnim()) loading->visible = false;
  }
  ShellServices* theParent = nullptr;
};

class HostPkgGame : public Clip {
 public:
  void onCreated() override {
#ifdef HOSTPKG_NO_PAUSE
    if (DisplayObject* pause = find("pauseBg")) removeChild(pause);
#endif
    addFrameScript(1, [this] {
      stop();
      arm("testplay", [this] { gotoAndStop("play"); });
    });
    addFrameScript(2, [this] {
      stop();
      startEverything();
      arm("testend", [this] { gotoAndStop("end"); });
      arm("testpause", [this] {
        DisplayObject* pause = find("pauseBg");
        if (pause) pause->visible = !pause->visible;
        auto* root = dynamic_cast<HostPkgRoot*>(parent());
        if (root && root->theParent) root->theParent->mutefun2();
      });
    });
    addFrameScript(3, [this] {
      stop();
      say("end");
    });
  }

 private:
  void arm(const std::string& name, std::function<void()> fn) {
    if (DisplayObject* button = find(name)) {
      button->buttonMode = true;
      button->addListener(PointerKind::Click, name, [fn](PointerEvent&) { fn(); });
    }
  }

  void startEverything() {
    Runtime& rt = runtime();
    // The level's own store: the shell must leave it as the level wrote it.
    if (rt.stores) {
      if (Store* own = rt.stores->open("escape" + std::to_string(KEYHOLE_PACKAGE_LEVEL))) own->set("played", true);
    }
    if (rt.scheduler) {
      rt.scheduler->every(1000, [] { say("timer"); });
      rt.scheduler->delay(5000, [] { say("delay"); });
    }
    if (rt.tweens) {
      if (DisplayObject* mover = find("mover")) {
        rt.tweens->to(mover->shared_from_this(), TweenProperty::X, 700, 8000, Ease::Linear, [] { say("tween"); });
      }
    }
    if (rt.audio) rt.audio->play("but1", 0.2);
    if (rt.stage) {
      rt.stage->addEnterFrame("hostpkg", [] {
        static int frames = 0;
        if (++frames % 24 == 0) say("enter frame");
      });
      rt.stage->addListener(PointerKind::Click, "hostpkg", [](PointerEvent&) { say("stage click"); });
    }
  }
};

std::shared_ptr<Clip> makeRoot() {
  ++rootsMade;
  say("root " + std::to_string(rootsMade));
  ClassRegistry classes;
  classes.add<HostPkgRoot>("HostPkgRoot");
  classes.add<HostPkgGame>("HostPkgGame");
  auto library = SymbolLibrary::load(std::string_view(package_scene::kSceneJson, package_scene::kSceneSize),
                                     "hostpkg/scene.json", std::move(classes));
  auto root = std::dynamic_pointer_cast<Clip>(library->createRoot());
  if (root) root->enterFirstFrame();
  return root;
}

}  // namespace

KEYHOLE_LEVEL_ENTRY(KEYHOLE_PACKAGE_LEVEL, &makeRoot)

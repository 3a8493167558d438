// Stands in for the app shell until shell/ is built: the main timeline of assets/shell.json as plain
// clips, stopped on every frame, with each placed instance whose params name a "goto" target (a
// label or a frame number) wired to go there on click. Enough to click through the screens and to
// run play scripts against them.

#include <string>

#include "app/ShellEntry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Clip.h"
#include "platform/host/PlayHooks.h"
#include "platform/timeline/ClassRegistry.h"

namespace keyhole::shell {
namespace {

void wireGotoButtons(Clip& timeline) {
  for (const auto& child : timeline.children()) {
    if (!child || !child->params().contains("goto")) continue;
    const auto target = child->params()["goto"];
    std::weak_ptr<DisplayObject> self = timeline.shared_from_this();
    child->buttonMode = true;
    child->addListener(PointerKind::Click, "gotofun", [self, target](PointerEvent&) {
      auto alive = self.lock();
      if (!alive || !alive->asClip()) return;
      if (target.is_number_integer()) alive->asClip()->gotoAndStop(target.get<int>());
      else if (target.is_string()) alive->asClip()->gotoAndStop(target.get<std::string>());
    });
  }
}

}  // namespace

void registerClasses(ClassRegistry&) {}

void start(Clip& root, const StartOptions& options) {
  Clip* timeline = &root;
  for (int frame = 1; frame <= root.totalFrames(); ++frame) {
    root.addFrameScript(frame, [timeline] {
      timeline->stop();
      wireGotoButtons(*timeline);
    });
  }
  if (PlayHooks* hooks = runtime().playHooks) {
    std::weak_ptr<DisplayObject> self = root.shared_from_this();
    hooks->setShellTimeline([self]() -> Clip* {
      auto alive = self.lock();
      return alive ? alive->asClip() : nullptr;
    });
  }
  if (options.level > 0) {
    log::warn("--level " + std::to_string(options.level) +
              " needs the real shell; the placeholder starts on its first screen");
  }
}

}  // namespace keyhole::shell

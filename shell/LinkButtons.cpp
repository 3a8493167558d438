/*
 * Wires small button clips to the shell. Creation only registers a script for frame 1; that script
 * stops the clip and adds the listener. The walkthrough, menu and quit buttons share one helper
 * and need a Main above them by then, while the store button looks for its Main when pressed.
 */
#include "shell/LinkButtons.h"

#include "platform/core/Log.h"
#include "shell/Links.h"
#include "shell/Main.h"
#include "shell/QuitDialog.h"

namespace keyhole::shell {

namespace {

// On the clip's first frame: stop, then arm its child `button` so that `kind` runs `action` on the
// shell (while the shell lives).
void armOnFirstFrame(Clip& clip, const char* button, PointerKind kind, const char* key, void (*action)(Main&)) {
  // The script keeps the button and key pointers, not copies of the text, so callers must pass
  // strings that live on, such as literals. Without a Main the clip stays stopped and unarmed.
  clip.addFrameScript(1, [&clip, button, kind, key, action] {
    clip.stop();
    Main* main = findMain(&clip);
    if (!main) return;
    DisplayObject& target = clip.child(button);
    target.buttonMode = true;
    target.addListener(kind, key, main->handler(action));
  });
}

}  // namespace

void HostWalkthroughButton::onCreated() {
  armOnFirstFrame(*this, "walk_bt", PointerKind::Click, "walkthrough_Func",
                  [](Main& m) { Links(m).walkthrough_Func(); });
}

void MenuButton::onCreated() {
  armOnFirstFrame(*this, "mc", PointerKind::Press, "Menu_btfun", [](Main& m) { m.Menu_btfun(); });
}

void QuitButton::onCreated() {
  armOnFirstFrame(*this, "mc", PointerKind::Press, "chandleKeys", [](Main& m) { QuitDialog(m).chandleKeys(); });
}

void StoreLinkButton::onCreated() {
  addFrameScript(1, [this] {
    stop();
    const std::string on = paramString("button");
    DisplayObject& button = on.empty() ? static_cast<DisplayObject&>(*this) : child(on);
    button.buttonMode = true;
    // The listener needs this clip's own params, so it holds the clip weakly instead of going
    // through Main::handler.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    button.addListener(on.empty() ? PointerKind::Click : PointerKind::Press, "openLink", [self](PointerEvent&) {
      if (auto alive = self.lock()) static_cast<StoreLinkButton*>(alive.get())->openIt();
    });
  });
}

void StoreLinkButton::openIt() const {
  Main* main = findMain(this);
  if (!main) return;
  // The params are read at press time; an index outside the list is turned down later, in
  // Links::openMoreGames.
  const std::string link = paramString("link");
  if (link == "rateUs") {
    Links(*main).openRateUs();
  } else if (link == "moreGames") {
    Links(*main).openMoreGames(paramInt("index"));
  } else {
    log::warn("links: " + name() + " names no link it knows (\"" + link + "\")");
  }
}

}  // namespace keyhole::shell

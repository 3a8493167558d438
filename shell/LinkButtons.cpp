#include "shell/LinkButtons.h"

#include "platform/core/Log.h"
#include "shell/Links.h"
#include "shell/Main.h"
#include "shell/QuitDialog.h"

namespace keyhole::shell {

void HostWalkthroughButton::onCreated() {
  addFrameScript(1, [this] {
    stop();
    Main* main = findMain(this);
    if (!main) return;
    DisplayObject& button = child("walk_bt");
    button.buttonMode = true;
    button.addListener(PointerKind::Click, "walkthrough_Func", main->handler([](Main& m) { Links(m).walkthrough_Func(); }));
  });
}

void MenuButton::onCreated() {
  addFrameScript(1, [this] {
    stop();
    Main* main = findMain(this);
    if (!main) return;
    DisplayObject& button = child("mc");
    button.buttonMode = true;
    button.addListener(PointerKind::Press, "Menu_btfun", main->handler([](Main& m) { m.Menu_btfun(); }));
  });
}

void QuitButton::onCreated() {
  addFrameScript(1, [this] {
    stop();
    Main* main = findMain(this);
    if (!main) return;
    DisplayObject& button = child("mc");
    button.buttonMode = true;
    button.addListener(PointerKind::Press, "chandleKeys", main->handler([](Main& m) { QuitDialog(m).chandleKeys(); }));
  });
}

void StoreLinkButton::onCreated() {
  addFrameScript(1, [this] {
    stop();
    const std::string on = paramString("button");
    DisplayObject& button = on.empty() ? static_cast<DisplayObject&>(*this) : child(on);
    button.buttonMode = true;
    std::weak_ptr<DisplayObject> self = weak_from_this();
    button.addListener(on.empty() ? PointerKind::Click : PointerKind::Press, "openLink", [self](PointerEvent&) {
      if (auto alive = self.lock()) static_cast<StoreLinkButton*>(alive.get())->openIt();
    });
  });
}

void StoreLinkButton::openIt() const {
  Main* main = findMain(this);
  if (!main) return;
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

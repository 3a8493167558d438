/*
 * Keeps the player's caption language as a number from 1 to 20 that serves both as button number
 * and as frame number. A click on the panel stores it in Main's park fields and moves the panel's
 * own captions; other captions read it through Main when they appear, so one already on screen
 * does not follow a later choice.
 */
#include "shell/Language.h"

#include "platform/core/Runtime.h"
#include "platform/text/CaptionTable.h"
#include "platform/time/Scheduler.h"
#include "shell/CaptionTexts.h"
#include "shell/Main.h"

namespace keyhole::shell {

namespace {

std::string buttonName(int n) { return "bt" + std::to_string(n); }

}  // namespace

int Language::buttonNumber(const std::string& name) {
  // At most four characters leave room for two digits, so n stays below 100. "bt07" gives 7, while
  // "bt0" and "bt21" give 0.
  if (name.size() < 3 || name.size() > 4 || name.compare(0, 2, "bt") != 0) return 0;
  int n = 0;
  for (std::size_t i = 2; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n >= 1 && n <= kLanguages ? n : 0;
}

void Language::selectfun(Clip& panel, int language) {
  // Stops the 0 that buttonNumber returns for a foreign name before anything is stored.
  if (language < 1 || language > kLanguages) return;
  main_.park.langvar = language;
  main_.storeobject();
  for (int n = 1; n <= kLanguages; ++n) panel.childAs<Clip>(buttonName(n)).gotoAndStop(n == language ? 2 : 1);
  panel.childAs<Clip>("selecttxt").gotoAndStop(language);
  panel.childAs<Clip>("nexttxt").gotoAndStop(language);
}

void LanguagePanel::onCreated() {
  addFrameScript(1, [this] {
    stop();
    Main* main = findMain(this);
    if (!main) return;
    main->stopAll();
    for (const char* name : {"nexttxt", "close_bt"}) {
      DisplayObject& button = child(name);
      button.buttonMode = true;
      button.addListener(PointerKind::Release, "nexttxtfunm", main->handler([](Main& m) { m.nexttxtfunm(); }));
    }
    const int chosen = main->langvar();
    // A stored number outside the range leaves every button unmarked.
    if (chosen >= 1 && chosen <= Language::kLanguages) childAs<Clip>(buttonName(chosen)).gotoAndStop(2);
    std::weak_ptr<DisplayObject> self = weak_from_this();
    for (int n = 1; n <= Language::kLanguages; ++n) {
      DisplayObject& button = child(buttonName(n));
      button.buttonMode = true;
      button.addListener(PointerKind::Click, "selectfun", [self](PointerEvent& e) {
        auto alive = self.lock();
        if (!alive || !e.currentTarget) return;
        auto& panel = static_cast<LanguagePanel&>(*alive);
        if (Main* m = findMain(&panel)) Language(*m).selectfun(panel, Language::buttonNumber(e.currentTarget->name()));
      });
    }
  });
}

void LanguageCaption::onCreated() {
  addFrameScript(1, [this] {
    stop();
    if (const CaptionTable* table = captionTable()) table->applyTo(*this, kCaptionSection);
    if (paramInt("delayed") == 0) {
      showLanguage();
      return;
    }
    Scheduler* clock = runtime().scheduler;
    if (!clock) {
      showLanguage();
      return;
    }
    std::weak_ptr<DisplayObject> self = weak_from_this();
    // The language is read when the delay fires, not now; the weak pointer covers a caption
    // removed in between.
    clock->delay(0, shared_from_this(), [self] {
      if (auto alive = self.lock()) static_cast<LanguageCaption*>(alive.get())->showLanguage();
    });
  });
  stop();
}

void LanguageCaption::showLanguage() {
  Main* main = findMain(this);
  if (!main) return;
  const int language = main->langvar();
  // A caption with fewer frames than the language number stays on frame 1.
  if (language >= 1 && language <= totalFrames()) gotoAndStop(language);
}

}  // namespace keyhole::shell

// Main's entry points whose full behaviour belongs to the shell's panels and services still to come:
// the advertising set-up and consent flow, the back key's quit dialog and the options panel. Each
// does the least the screens need today; the panels replace the bodies.

#include "platform/ads/AdService.h"
#include "platform/core/Runtime.h"
#include "shell/Main.h"

namespace keyhole::shell {

void Main::initAds() {
  alertmsg += "initAds\n";
}

void Main::requestTrackingAndConsent() {
  // The answer is not used.
  if (AdService* ads = runtime().ads) ads->requestTrackingAuthorisation();
}

void Main::handleKeys(KeyEvent&) {
  // Until the quit dialog handles it, the back key keeps its default action.
}

void Main::Menu_btfun() {
  DisplayObject* found = find("optionPanel");
  Container* options = found ? found->asContainer() : nullptr;
  if (!options) return;
  options->visible = true;
  if (DisplayObject* close = options->find("closebt")) {
    close->buttonMode = true;
    close->addListener(PointerKind::Release, "closebtfun", handler([](Main& m) {
      if (DisplayObject* panel = m.find("optionPanel")) panel->visible = false;
    }));
  }
}

}  // namespace keyhole::shell

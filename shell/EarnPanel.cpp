// Main's earn panel as far as the screens need it: opening and closing the panel and refreshing the
// coin counters. The panel's rows, the prize wheel and the rewarded video fill it in.

#include "platform/display/TextField.h"
#include "shell/LevelMap.h"
#include "shell/Main.h"

namespace keyhole::shell {

void Main::earn_btfun() {
  if (currentLabel() == "game") {
    if (DisplayObject* options = find("optionPanel")) options->visible = false;
  }
  purchaseEarn();
}

void Main::purchaseEarn() {
  DisplayObject* found = find("purchasepanel");
  Container* panel = found ? found->asContainer() : nullptr;
  if (!panel) return;
  if (auto* coins = dynamic_cast<TextField*>(panel->find("totalcoins"))) coins->text = std::to_string(park.coinPoint);
  panel->visible = true;
  if (DisplayObject* close = panel->find("close_bt")) {
    close->buttonMode = true;
    close->addListener(PointerKind::Release, "close_btfun", handler([](Main& m) { m.closeEarnPanel(); }));
  }
}

void Main::closeEarnPanel() {
  if (DisplayObject* panel = find("purchasepanel")) panel->visible = false;
  if (currentLabel() == "levelpage1") map_->readdfun();
}

void Main::Updatefun() {
  alertmsg += "Updatefun\n";
  alertmsg += "coinPoint--------" + std::to_string(park.coinPoint) + "\n";
  if (auto* coins = dynamic_cast<TextField*>(find("totalcoins"))) coins->text = std::to_string(park.coinPoint);
  bool missing = false;
  DisplayObject* found = find("purchasepanel");
  if (Container* panel = found ? found->asContainer() : nullptr; panel && panel->visible) {
    auto* coins = dynamic_cast<TextField*>(panel->find("totalcoins"));
    if (coins) coins->text = std::to_string(park.coinPoint);
    missing = missing || !coins;
  }
  if (!missing && currentLabel() == "game") {
    auto* hints = dynamic_cast<TextField*>(find("freehintcoins"));
    if (hints) hints->text = std::to_string(park.hintPoint);
    missing = !hints;
  }
  if (missing) storeobject();
}

}  // namespace keyhole::shell

/*
 * Drives the earn panel on whatever screen Main is showing. Opening it refreshes the row looks and
 * the coin count, puts tabs and strip back to the start and arms the buttons; a clicked row is
 * known by the number in its name, which leads to the prize wheel, the rewarded video or the "not
 * available" note. What lasts is kept in Main's park fields and in the display objects, since an
 * EarnPanel is gone as soon as its caller is done. Main's own entry points at the end open and
 * close the panel and bring the coin and hint counters up to date.
 */
#include "shell/EarnPanel.h"

#include "platform/core/Runtime.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tweens.h"
#include "shell/LevelMap.h"
#include "shell/Main.h"
#include "shell/PrizeWheel.h"
#include "shell/RewardedVideo.h"

namespace keyhole::shell {

namespace {

Clip& clipIn(const Container& box, const std::string& name) { return box.childAs<Clip>(name); }

std::string rowName(int row) { return "mc" + std::to_string(row); }

}  // namespace

// Looked up on every call: the panel belongs to the screen being shown, so a pointer kept across a
// change of screen could dangle.
Container* EarnPanel::panel() const {
  DisplayObject* found = main_.find("purchasepanel");
  return found ? found->asContainer() : nullptr;
}

bool EarnPanel::giftOffered() const { return main_.park.giftDay != main_.today.day; }

int EarnPanel::rowNumber(const std::string& name) {
  if (name.size() < 3 || name.compare(0, 2, "mc") != 0) return 0;
  int n = 0;
  for (std::size_t i = 2; i < name.size(); ++i) {
    // The test on n comes before the next digit is added, so n never passes 10009 and cannot
    // overflow. "mc10" goes 0, 1, 10; "mc1x" gives 0.
    if (name[i] < '0' || name[i] > '9' || n > 1000) return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

void EarnPanel::purchaseEarn() {
  Container* p = panel();
  if (!p) return;  // a screen without the panel: the button does nothing
  for (int tab = 1; tab <= kTabs; ++tab) clipIn(*p, "bt" + std::to_string(tab)).gotoAndStop(1);
  checkMyAllOffer();
  p->childAs<TextField>("totalcoins").text = std::to_string(main_.park.coinPoint);
  p->visible = true;
  DisplayObject& close = p->child("close_bt");
  close.buttonMode = true;
  close.addListener(PointerKind::Release, "close_btfun", main_.handler([](Main& m) { EarnPanel(m).close_btfun(); }));

  // Tab 1 at once: a slide still under way would otherwise carry the strip off to another tab.
  Container& strip = p->childAs<Container>("coinoption");
  if (Tweens* tweens = runtime().tweens) tweens->killOf(&strip, TweenProperty::X);
  strip.x = tabX(1);
  clipIn(*p, "bt1").gotoAndStop(2);

  Container& video = strip.childAs<Container>(rowName(2));
  clipIn(video, "coin").gotoAndStop(2);

  // The row listeners outlive this temporary EarnPanel, so they must not capture `this`. They hold
  // Main weakly, drop the click when it is gone, and otherwise make a new view.
  std::weak_ptr<DisplayObject> self = main_.weak_from_this();
  for (int row : kRows) {
    DisplayObject& r = strip.child(rowName(row));
    r.buttonMode = true;
    r.addListener(PointerKind::Click, "purchase_fun", [self](PointerEvent& e) {
      auto alive = self.lock();
      if (!alive || !e.currentTarget) return;
      EarnPanel(*static_cast<Main*>(alive.get())).purchase_fun(rowNumber(e.currentTarget->name()));
    });
  }
}

void EarnPanel::checkMyAllOffer() {
  const std::string screen = main_.currentLabel();
  if (screen != "levelpage1" && screen != "game") return;
  Container* p = panel();
  if (!p) return;
  const Container& strip = p->childAs<Container>("coinoption");
  const ParkFields& f = main_.park;
  // Frame 2 is the look of a used offer, frame 1 that of an open one. Row 2, the video, has no
  // such state and is left out.
  auto look = [&](int row, bool used) { clipIn(strip, rowName(row)).gotoAndStop(used ? 2 : 1); };
  look(1, !giftOffered());
  look(3, f.isFacebookAvaiable);
  look(4, f.isFacebookAvaiable1);
  look(10, f.isTwitterAvaiable);
  look(11, f.commanShare);
}

// A name that rowNumber cannot read arrives as 0 and ends in the default case. Rows 3, 4, 10 and
// 11 answer with the note when their park flag is set; with the flag clear a click on them does
// nothing.
void EarnPanel::purchase_fun(int row) {
  const ParkFields& f = main_.park;
  switch (row) {
    case 1:
      if (giftOffered()) {
        PrizeWheel(main_).doGiftBoxAction();
      } else {
        showGiftNotGet();
      }
      return;
    case 2:
      if (Container* p = panel()) clipIn(p->childAs<Container>("coinoption"), rowName(2)).gotoAndPlay(2);
      RewardedVideo(main_).showRewardedVideoAd();
      return;
    case 3:
      if (f.isFacebookAvaiable) showGiftNotGet();
      return;
    case 4:
      if (f.isFacebookAvaiable1) showGiftNotGet();
      return;
    case 10:
      if (f.isTwitterAvaiable) showGiftNotGet();
      return;
    case 11:
      if (f.commanShare) showGiftNotGet();
      return;
    default:
      return;  // no share row shares anything or grants coins
  }
}

void EarnPanel::showGiftNotGet() {
  Container* p = panel();
  if (!p) return;
  Container& note = p->childAs<Container>("giftnotget");
  note.visible = true;
  DisplayObject& close = note.child("close_bt");
  close.buttonMode = true;
  close.addListener(PointerKind::Press, "close_btfun1", main_.handler([](Main& m) { EarnPanel(m).close_btfun1(); }));
}

void EarnPanel::close_btfun1() {
  Container* p = panel();
  if (!p) return;
  Container& note = p->childAs<Container>("giftnotget");
  note.visible = false;
  // Name and pointer kind must match those used in showGiftNotGet, which arms the button again at
  // each showing.
  note.child("close_bt").removeListener(PointerKind::Press, "close_btfun1");
}

void EarnPanel::close_btfun() {
  if (Container* p = panel()) p->visible = false;
  // Depends on the label alone: on the level map readdfun runs even when no panel was found.
  if (main_.currentLabel() == "levelpage1") main_.levelMap().readdfun();
}

void EarnPanelClip::onCreated() {
  // The strip of rows slides sideways under the panel's edges: only what is inside shows.
  clipChildren = true;
  addFrameScript(1, [this] {
    stop();
    child("giftnotget").visible = false;
    for (int tab = 1; tab <= EarnPanel::kTabs; ++tab) {
      childAs<Clip>("bt" + std::to_string(tab)).gotoAndStop(tab == 1 ? 2 : 1);
      DisplayObject& button = child("bt" + std::to_string(tab));
      button.buttonMode = true;
      std::weak_ptr<DisplayObject> self = weak_from_this();
      // The cast back is valid because `self` was taken from this same EarnPanelClip; the weak
      // pointer covers a press that comes after the clip has gone.
      button.addListener(PointerKind::Press, "tab", [self, tab](PointerEvent&) {
        if (auto alive = self.lock()) static_cast<EarnPanelClip*>(alive.get())->selectTab(tab);
      });
    }
  });
}

void EarnPanelClip::selectTab(int tab) {
  for (int t = 1; t <= EarnPanel::kTabs; ++t) childAs<Clip>("bt" + std::to_string(t)).gotoAndStop(t == tab ? 2 : 1);
  DisplayObject& strip = child("coinoption");
  // Without a tween service the strip jumps: tab 2 sets x to -244 at once instead of sliding there
  // over 500 ms.
  if (Tweens* tweens = runtime().tweens) {
    tweens->to(strip.shared_from_this(), TweenProperty::X, EarnPanel::tabX(tab), EarnPanel::kSlideMs);
  } else {
    strip.x = EarnPanel::tabX(tab);
  }
}

// --- Main's entry points of the earn panel ---

void Main::earn_btfun() {
  if (currentLabel() == "game") {
    if (DisplayObject* options = find("optionPanel")) options->visible = false;
  }
  purchaseEarn();
}

void Main::purchaseEarn() { EarnPanel(*this).purchaseEarn(); }

void Main::closeEarnPanel() { EarnPanel(*this).close_btfun(); }

void Main::Updatefun() {
  alertmsg += "Updatefun\n";
  alertmsg += "coinPoint--------" + std::to_string(park.coinPoint) + "\n";
  const std::string coins = std::to_string(park.coinPoint);
  // This first counter is the screen's own and is optional: its absence does not set `missing`.
  // The cast gives null both for no object and for one that is not a text field.
  if (auto* counter = dynamic_cast<TextField*>(find("totalcoins"))) counter->text = coins;
  // A counter that is not on this screen skips the rest and saves the coins instead.
  bool missing = false;
  Container* panel = EarnPanel(*this).panel();
  if (!panel) {
    missing = true;
  } else if (panel->visible) {
    auto* counter = dynamic_cast<TextField*>(panel->find("totalcoins"));
    if (counter) counter->text = coins;
    missing = !counter;
  }
  if (!missing && currentLabel() == "game") {
    auto* hints = dynamic_cast<TextField*>(find("freehintcoins"));
    if (hints) hints->text = std::to_string(park.hintPoint);
    missing = !hints;
  }
  if (missing) storeobject();
}

}  // namespace keyhole::shell

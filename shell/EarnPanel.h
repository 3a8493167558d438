#pragma once
// The earn panel `purchasepanel` of the level map and the host screen: its three tabs over the
// sliding strip of rows, the row looks and what a click on a row does (the daily prize wheel, a
// rewarded video, the share rows that only say "not available"). EarnPanel is a view over Main's
// fields and the panel on the current screen, made on the spot by a caller; it holds nothing.
// EarnPanelClip is the panel's own timeline (the tabs), owned by the screen that places it.

#include <string>

#include "platform/display/Clip.h"

namespace keyhole {

class Container;

namespace shell {

class Main;

class EarnPanel {
 public:
  static constexpr int kTabs = 3;
  static constexpr double kSlideMs = 500;
  // The strip's x under tabs 1, 2 and 3.
  static double tabX(int tab) { return tab == 2 ? -244 : tab == 3 ? -934 : 430; }
  // The row numbers the strip carries ("mc" followed by the number).
  static constexpr int kRows[] = {1, 2, 3, 4, 10, 11};

  explicit EarnPanel(Main& main) : main_(main) {}

  // The panel on the current screen, or null where the screen has none.
  Container* panel() const;

  // Opens the panel on tab 1 with the strip at rest under it (a slide still running is stopped).
  // Nothing on a screen without the panel.
  void purchaseEarn();
  // The row looks, by the offers still open; only on the level map and the host screen.
  void checkMyAllOffer();
  // A click on row N.
  void purchase_fun(int row);
  // The close button: hides the panel; on the level map the map is filled (and saved) again.
  void close_btfun();
  // The "not available now" note and its close button.
  void showGiftNotGet();
  void close_btfun1();

  // True while the daily gift can be taken: it was last taken on another day of the month.
  bool giftOffered() const;

  // The number in a row's name ("mc10" -> 10); 0 for any other name.
  static int rowNumber(const std::string& name);

 private:
  Main& main_;
};

// The panel's timeline: on its first frame the note `giftnotget` hides, tab 1 is selected and a
// press on a tab selects it and slides the strip `coinoption` under it.
class EarnPanelClip : public Clip {
 public:
  void onCreated() override;
  // Tab `tab` to frame 2, the others to frame 1, and the strip slides to the tab's place.
  void selectTab(int tab);
};

}  // namespace shell
}  // namespace keyhole

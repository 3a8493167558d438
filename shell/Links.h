#pragma once
// The shell's links out to the browser, each a setting: the walkthrough of every level 1 to 82
// ("walkthroughLinks"), the rate-us page ("rateUsLink") and the three more-games pages
// ("moreGamesLinks"). Links open through the runtime's link opener, at once, costing and recording
// nothing. A view over Main, made on the spot.

#include <optional>
#include <string>

namespace keyhole {

class Settings;

namespace shell {

class Main;

class Links {
 public:
  static constexpr int kWalkthroughs = 82;
  static constexpr int kMoreGames = 3;

  explicit Links(Main& main) : main_(main) {}

  // The walkthrough button of the host screen: the counters, then the level's walkthrough.
  void walkthrough_Func();
  // Opens the walkthrough of level `lev`; nothing outside 1 to 82.
  void walkfuncomman();
  void openRateUs();
  // More-games link 1 to 3.
  void openMoreGames(int index);

  // The walkthrough link of `level` from the settings; nothing for a level outside 1 to 82 or a
  // table that lacks it.
  static std::optional<std::string> walkthroughLink(const Settings& settings, int level);

 private:
  Main& main_;
};

// Hands a link to the browser; false (with a warning) when there is no opener or it refused.
bool openLink(const std::string& url);

}  // namespace shell
}  // namespace keyhole

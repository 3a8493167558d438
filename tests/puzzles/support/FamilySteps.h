#pragma once
// Steps the family tests share: reading an instance's params, meeting its prerequisites the way
// the rest of the level would, opening its lid and entering targets with the fewest presses.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FamilyFixture.h"

namespace keyhole::familytest {

class FamilySteps : public FamilyTest {
 protected:
  static nlohmann::json paramsOf(const std::string& view) { return nlohmann::json::parse(instance(view).params); }
  static std::vector<std::string> prerequisitesOf(const std::string& view) {
    return paramsOf(view).value("prerequisites", std::vector<std::string>{});
  }
  static std::vector<int> itemsOf(const std::string& view) { return paramsOf(view).value("items", std::vector<int>{}); }
  static std::string flagOf(const std::string& view) {
    return "puzzlesolved" + std::to_string(paramsOf(view)["flag"].get<int>());
  }

  // The instance's items in the inventory and its prerequisite flags set.
  void meetPrerequisites(const std::string& view) {
    for (int item : itemsOf(view)) game().asign(item, item);
    for (const std::string& name : prerequisitesOf(view)) setFlag(name);
  }
  // A lock behind a lid: one tap opens it onto the playing frame.
  void openLid(const std::string& view) {
    if (!paramsOf(view).contains("opener")) return;
    tap(view + ".mc");
    ASSERT_EQ(frameOf(view), 2) << view << " lid did not open";
  }
  void press(const std::string& path, int times) {
    for (int i = 0; i < times; ++i) tap(path);
  }
  // Presses button `buttons`<k> (target_k - 1) times for each k, leaving the last press out when
  // `holdLast`; returns the number of presses made.
  int enterTargets(const std::string& view, const std::string& key, bool holdLast = false) {
    std::vector<int> targets = paramsOf(view)[key].get<std::vector<int>>();
    int total = 0;
    for (int t : targets) total += t - 1;
    int made = 0;
    for (std::size_t k = 0; k < targets.size(); ++k) {
      for (int i = 1; i < targets[k]; ++i) {
        if (holdLast && made == total - 1) return made;
        tap(view + ".s" + std::to_string(k + 1));
        ++made;
      }
    }
    return made;
  }
  // The press that completes what enterTargets(.., holdLast = true) left out.
  void lastTargetPress(const std::string& view, const std::string& key) {
    std::vector<int> targets = paramsOf(view)[key].get<std::vector<int>>();
    for (std::size_t k = targets.size(); k-- > 0;) {
      if (targets[k] > 1) {
        tap(view + ".s" + std::to_string(k + 1));
        return;
      }
    }
  }
  // Long enough for any fixture reveal to reach its last frame.
  void waitForReveal(const std::string& view) { wait(200 + 42.0 * (instance(view).frames + 2)); }
};

}  // namespace keyhole::familytest

#pragma once
// The instances that levels 2 to 10 place of the shared families (the swap and saved-order forms of
// SlidePuzzle, TapSet, PressCountLock, RingRotator, DisplayTwin and the wheel lock with
// indicators), with each level's own values, in the form of Level1Instances.h. Flags and views are
// the levels' where the fixture allows; each test plays one instance per game.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Level1Instances.h"

namespace keyhole::familytest {

// Level 8's 6 x 6 board: ring K is the outer eight cells of the 3 x 3 block whose first cell is in
// row (K - 1) / 4 + 1, column (K - 1) % 4 + 1, clockwise from its top-left cell.
inline nlohmann::json level8Rings() {
  nlohmann::json rings = nlohmann::json::array();
  for (int k = 1; k <= 16; ++k) {
    const int r = (k - 1) / 4, c = (k - 1) % 4;
    auto cell = [](int row, int col) { return 6 * row + col + 1; };
    rings.push_back({cell(r, c), cell(r, c + 1), cell(r, c + 2), cell(r + 1, c + 2), cell(r + 2, c + 2),
                     cell(r + 2, c + 1), cell(r + 2, c), cell(r + 1, c)});
  }
  return rings;
}

inline nlohmann::json level8Start() {
  nlohmann::json start = nlohmann::json::array();
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) start.push_back(r % 2 == 0 ? (c < 3 ? 4 : 3) : (c < 3 ? 2 : 1));
  return start;
}

inline nlohmann::json level8Goal() {
  nlohmann::json goal = nlohmann::json::array();
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) goal.push_back(r < 3 ? (c < 3 ? 1 : 2) : (c < 3 ? 3 : 4));
  return goal;
}

// Level 8's goal with ring `k` turned one step back: one press of bt<k> solves it.
inline nlohmann::json level8OneTurnFromGoal(int k) {
  nlohmann::json start = level8Goal();
  const nlohmann::json ring = level8Rings()[k - 1];
  const nlohmann::json goal = level8Goal();
  for (std::size_t i = 0; i < ring.size(); ++i) {
    start[ring[i].get<int>() - 1] = goal[ring[(i + 1) % ring.size()].get<int>() - 1];
  }
  return start;
}

inline std::string ringParams8(bool withView, bool nearGoal = false) {
  nlohmann::json p = {{"flag", 8},
                      {"rings", level8Rings()},
                      {"start", nearGoal ? level8OneTurnFromGoal(6) : level8Start()},
                      {"goal", level8Goal()}};
  if (withView) p["revealView"] = "main1";
  return p.dump();
}

inline const std::vector<FamilyInstance>& sharedInstances() {
  static const std::vector<FamilyInstance> table = {
      // --- SlidePuzzle, swap form: level 2's two rows of six, level 5's star ---
      {"swap2",
       "SlidePuzzle",
       2,
       12,
       12,
       {"object32"},
       false,
       false,
       R"({"flag": 7, "rule": "swap", "start": [3, 4, 6, 5, 1, 2, 8, 9, 12, 11, 7, 10],
           "neighbours": [[2], [1, 3], [2, 4], [3, 5], [4, 6], [5], [8], [9, 7], [8, 10], [9, 11], [10, 12], [11]],
           "goal": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12], "revealFrame": 2, "revealStop": true})"},
      {"swap2skip",
       "SlidePuzzle",
       2,
       12,
       12,
       {"object32"},
       true,
       false,
       R"({"flag": 7, "rule": "swap", "start": [3, 4, 6, 5, 1, 2, 8, 9, 12, 11, 7, 10],
           "neighbours": [[2], [1, 3], [2, 4], [3, 5], [4, 6], [5], [8], [9, 7], [8, 10], [9, 11], [10, 12], [11]],
           "goal": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12], "revealFrame": 2, "revealStop": true})"},
      {"swap5",
       "SlidePuzzle",
       8,
       5,
       5,
       {"object17"},
       false,
       false,
       R"({"flag": 14, "rule": "swap", "start": [5, 4, 3, 2, 1], "neighbours": [[3], [3], [1, 2, 4, 5], [3], [3]],
           "goal": [1, 2, 3, 4, 5], "revealFrame": 2})"},
      // --- SlidePuzzle, saved order: level 4's row of eight, level 9's 3 x 4 grid ---
      {"swap4",
       "SlidePuzzle",
       3,
       8,
       8,
       {"object10"},
       false,
       false,
       R"({"flag": 13, "rule": "swap", "saved": 13, "start": [5, 6, 8, 3, 7, 2, 1, 4],
           "neighbours": [[2], [1, 3], [2, 4], [3, 5], [4, 6], [5, 7], [6, 8], [7]],
           "goal": [1, 2, 3, 4, 5, 6, 7, 8], "revealFrame": 2,
           "glow": {"color": 65280, "alpha": 1, "blur": 5, "strength": 5, "quality": 5}})"},
      {"swap4skip",
       "SlidePuzzle",
       3,
       8,
       8,
       {"object10"},
       true,
       false,
       R"({"flag": 13, "rule": "swap", "saved": 13, "start": [5, 6, 8, 3, 7, 2, 1, 4],
           "neighbours": [[2], [1, 3], [2, 4], [3, 5], [4, 6], [5, 7], [6, 8], [7]],
           "goal": [1, 2, 3, 4, 5, 6, 7, 8], "revealFrame": 2})"},
      {"swap9",
       "SlidePuzzle",
       3,
       12,
       9,
       {"object16"},
       false,
       false,
       R"({"flag": 8, "rule": "swap", "saved": 8, "start": [9, 8, 5, 4, 3, 3, 6, 2, 7, 5, 1, 6],
           "neighbours": [[2, 4], [1, 3, 5], [2, 6], [1, 5, 7], [2, 4, 6, 8], [3, 5, 9], [4, 8, 10], [5, 11, 7, 9],
                          [6, 8, 12], [7, 11], [8, 10, 12], [9, 11]],
           "goal": [1, 2, 3, 4, 5, 6, 7, 3, 8, 9, 6, 5], "revealFrame": 2,
           "hotspot": "zoom13", "hotspotSpentBy": "obj_taken16"})"},
      // --- TapSet: level 4's chain of three boards, level 10's board behind a lid ---
      {"tapset4",
       "TapSet",
       9,
       0,
       2,
       {"object13"},
       false,
       false,
       R"({"flag": 5, "boards": [{"prefix": "s", "tiles": 9, "counted": 7, "prerequisites": ["Clue6_saw"], "flag": 3},
                                 {"prefix": "v", "tiles": 9, "counted": 5, "flag": 4},
                                 {"prefix": "c", "tiles": 9, "counted": 5}]})"},
      {"tapset10",
       "TapSet",
       10,
       0,
       2,
       {"object5", "object6"},
       false,
       false,
       R"({"flag": 1, "opener": 6, "boards": [{"tiles": 16, "counted": 10, "prerequisites": ["Clue1_saw"]}]})"},
      // --- PressCountLock: levels 4, 6, 8 (meter) and 10 (meter, behind a lid) ---
      {"pcl4",
       "PressCountLock",
       7,
       4,
       1,
       {"object12"},
       false,
       false,
       R"({"flag": 7, "opener": 6, "corrarr": [5, 3, 4, 4], "prerequisites": ["obj_taken1"], "items": [1],
           "revealFrame": 3})"},
      {"pcl6",
       "PressCountLock",
       9,
       2,
       1,
       {"object9"},
       false,
       false,
       R"({"flag": 5, "corrarr": [4, 6], "revealFrame": 2})"},
      {"pcl8",
       "PressCountLock",
       9,
       5,
       1,
       {"object3"},
       false,
       true,
       R"({"flag": 2, "corrarr": [4, 3, 5, 6, 3], "prerequisites": ["obj_taken2", "obj_hit4"], "items": [12, 4, 2],
           "revealFrame": 2})"},
      {"pcl10",
       "PressCountLock",
       28,
       4,
       1,
       {"object10"},
       false,
       true,
       R"({"flag": 5, "opener": 9, "corrarr": [3, 4, 2, 5]})"},
      // --- RingRotator: level 6's hexagon (and its skip twin), level 8's 6 x 6 board ---
      {"ring6",
       "RingRotator",
       3,
       19,
       3,
       {"object16"},
       false,
       false,
       R"({"flag": 7, "rings": [[1, 2, 6, 10, 9, 4], [2, 3, 7, 11, 10, 5], [4, 5, 10, 14, 13, 8], [5, 6, 11, 15, 14, 9],
                                [6, 7, 12, 16, 15, 10], [9, 10, 15, 18, 17, 13], [10, 11, 16, 19, 18, 14]],
           "start": [1, 3, 1, 2, 1, 2, 1, 3, 2, 3, 2, 3, 1, 2, 3, 2, 3, 1, 1],
           "goal": [1, 1, 1, 2, 2, 3, 3, 2, 2, 1, 3, 3, 2, 2, 3, 3, 1, 1, 1],
           "prerequisites": ["obj_taken6"], "items": [6]})"},
      {"ring6skip",
       "RingRotator",
       3,
       19,
       3,
       {"object16"},
       true,
       false,
       R"({"flag": 7, "rings": [[1, 2, 6, 10, 9, 4], [2, 3, 7, 11, 10, 5], [4, 5, 10, 14, 13, 8], [5, 6, 11, 15, 14, 9],
                                [6, 7, 12, 16, 15, 10], [9, 10, 15, 18, 17, 13], [10, 11, 16, 19, 18, 14]],
           "start": [1, 3, 1, 2, 1, 2, 1, 3, 2, 3, 2, 3, 1, 2, 3, 2, 3, 1, 1],
           "goal": [1, 1, 1, 2, 2, 3, 3, 2, 2, 1, 3, 3, 2, 2, 3, 3, 1, 1, 1],
           "prerequisites": ["obj_taken6"], "items": [6], "skipPrerequisites": ["obj_taken6"]})"},
      {"ring8", "RingRotator", 2, 36, 4, {"object8"}, true, false, ringParams8(true)},
      {"ring8near", "RingRotator", 2, 36, 4, {"object8"}, false, false, ringParams8(true, true)},
      // --- DisplayTwin: level 2's hotspot twin, level 4's main1 twin, level 8's room display, a stage ---
      {"twin2", "DisplayTwin", 21, 0, 1, {}, false, false, R"({"flag": 12, "hotspots": {"zoom33": "obj_taken29"}})"},
      {"twin4",
       "DisplayTwin",
       5,
       0,
       1,
       {"object5"},
       false,
       false,
       R"({"flag": 10, "solvedFrame": 3, "hotspots": {"zoom15": ["obj_taken5"]}})"},
      {"twin8",
       "DisplayTwin",
       2,
       4,
       4,
       {"object8"},
       false,
       false,
       R"({"flag": 8, "layout": {"mc.a": [4, 3, 2, 1]}, "hidden": ["mc.t1", "mc.t2"],
           "hotspots": {"zoom11": ["obj_taken8"]}})"},
      {"twinstage",
       "DisplayTwin",
       4,
       0,
       1,
       {},
       false,
       false,
       R"({"flag": 12, "slots": [4, 5], "stage": ["obj_hit4", "obj_hit5"], "stageUnblocks": true})"},
      // --- WheelLock with indicators: level 5's lock of puzzle 7 ---
      {"wlind",
       "WheelLock",
       2,
       5,
       10,
       {},
       false,
       false,
       R"({"flag": 7, "combination": [5, 9, 6, 7, 4], "indicators": true, "indicatorsWhen": ["obj_taken9"],
           "items": [9], "revealFrame": 2, "revealStop": true})"},
  };
  return table;
}

}  // namespace keyhole::familytest

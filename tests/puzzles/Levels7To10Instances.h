#pragma once
// The puzzle instances of levels 7 to 10 that their own families serve, with the params the levels
// place (a view the fixture has not stands in as "main1"), and broken params of the same
// families. Same record as level 1's table (Level1Instances.h).

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "Level1Instances.h"

namespace keyhole::familytest {

// Level 8's track slider: moves by direction button n1 .. n4, one target per cell (0: none).
inline constexpr const char* kTrackMoves =
    R"([[0, 1, 2, 3, 0, 0, 0, 0, 0, 9, 10, 11],
        [2, 3, 4, 0, 0, 0, 0, 0, 10, 11, 12, 0],
        [0, 0, 0, 0, 2, 3, 5, 6, 0, 7, 8, 0],
        [0, 5, 6, 0, 7, 8, 10, 11, 0, 0, 0, 0]])";

// Level 9's maze: the node each of s1 .. s4 leads to from nodes 1 .. 26 (0: a wall).
inline constexpr const char* kMazeExits =
    R"([[2, 0, 0, 0], [0, 1, 0, 3], [0, 4, 2, 0], [3, 0, 5, 0], [6, 0, 0, 4], [0, 5, 0, 7],
        [8, 0, 6, 0], [0, 7, 0, 9], [16, 0, 8, 10], [16, 11, 9, 0], [0, 0, 0, 12], [0, 21, 11, 13],
        [14, 0, 12, 0], [19, 13, 0, 15], [0, 0, 0, 0], [0, 9, 17, 0], [0, 18, 0, 16], [17, 0, 0, 0],
        [0, 14, 20, 0], [0, 0, 0, 19], [12, 0, 22, 0], [0, 23, 0, 21], [22, 0, 0, 24], [25, 0, 23, 0],
        [0, 24, 0, 26], [0, 0, 25, 0]])";

inline const std::vector<FamilyInstance>& levels7To10Instances() {
  static const std::vector<FamilyInstance> table = [] {
    const std::string track = std::string(R"({"flag": 9, "empty": 5, "start": [4, 5, 5, 3, 5, 5, 5, 5, 1, 5, 5, 2],
        "goal": [[5, 1], [6, 2], [7, 3], [8, 4]], "prerequisites": ["obj_taken8"], "items": [8], "moves": )") +
                              kTrackMoves;
    const std::string maze = std::string(R"({"flag": 1, "start": 1, "goal": 15, "playable": ["obj_hit4"],
        "revealView": "main1", "exits": )") +
                             kMazeExits;
    return std::vector<FamilyInstance>{
        // Level 7, puzzle 5 on "zoom16" (its success view "zoom17" stands as "main1").
        {"sg5",
         "SpreadGrid",
         2,
         25,
         2,
         {"object5"},
         true,
         false,
         R"({"flag": 5, "size": 5, "key": 13, "delay": 100, "revealView": "main1", "skipLanguage": false})"},
        // Level 8, puzzle 9 on "zoom12": the plain form and the skip form.
        {"tr9", "TrackSlider", 8, 12, 5, {"object24"}, false, false, track + "}"},
        {"tr9skip",
         "TrackSlider",
         8,
         12,
         5,
         {"object24"},
         true,
         false,
         track + R"(, "skipPrerequisites": ["obj_taken8"]})"},
        // Level 9, puzzle 1 on "zoom42" (its success view "zoom2" stands as "main1").
        {"pm1", "PathMaze", 9, 26, 2, {"object4", "object28"}, true, false, maze + "}"},
        // Level 9, puzzle 6: the drop target zm19 on "zoom11".
        {"ds6",
         "DragSlider",
         3,
         0,
         1,
         {},
         false,
         false,
         R"({"flag": 6, "axis": "y", "band": [-55.7, 64.3], "playable": ["obj_hit19"]})"},
        // Level 10, puzzle 11 on "zoom19": the plain form and the skip form.
        {"ls11", "LatinSquare", 2, 16, 5, {"object23"}, false, false, R"({"flag": 11, "size": 4})"},
        {"ls11skip", "LatinSquare", 2, 16, 5, {"object23"}, true, false, R"({"flag": 11, "size": 4})"},
    };
  }();
  return table;
}

// Params these families cannot use: the scene file that places one does not load.
inline const std::vector<FamilyInstance>& levels7To10BrokenInstances() {
  static const std::vector<FamilyInstance> table = {
      {"badgrid", "SpreadGrid", 2, 16, 2, {}, false, false, R"({"flag": 20, "size": 4})"},
      {"badtrack",
       "TrackSlider",
       2,
       3,
       5,
       {},
       false,
       false,
       R"({"flag": 21, "empty": 5, "start": [1, 5, 5], "moves": [[0, 1]], "goal": [[3, 1]]})"},
      {"badmaze", "PathMaze", 3, 3, 2, {}, false, false, R"({"flag": 22, "exits": [[2], [3], [0]], "goal": 4})"},
      {"badslider", "DragSlider", 3, 0, 1, {}, false, false, R"({"flag": 23, "band": [60, -50]})"},
      {"badsquare", "LatinSquare", 2, 16, 5, {}, false, false, R"({"flag": 24, "size": 1})"},
  };
  return table;
}

// The params of the instance of levels 7 to 10 shown on `view`.
inline nlohmann::json levels7To10Params(const std::string& view) {
  for (const FamilyInstance& in : levels7To10Instances()) {
    if (in.view == view) return nlohmann::json::parse(in.params);
  }
  throw std::out_of_range("no instance of levels 7 to 10 " + view);
}

}  // namespace keyhole::familytest

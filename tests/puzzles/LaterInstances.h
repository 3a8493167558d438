#pragma once
// The instances of the families later levels introduce, with the params their levels give them:
// level 2's shape stencil (the drop target zm3, waiting for obj_hit3), level 3's path board, level
// 4's jigsaw (its reveal is a view of the game clip) and level 6's lamp selector, each also as its
// twin with a skip button. Flag numbers are the fixture's own (15 to 19), free in the level 1
// table. Same layout as Level1Instances.h.

#include <vector>

#include "Level1Instances.h"

namespace keyhole::familytest {

inline constexpr const char* kStencilParams = R"("shapes": [
           {"box": 9, "lamps": [2, 4, 8, 6], "mark": 1, "needs": "Clue15_saw"},
           {"box": 8, "lamps": [1, 2, 3, 5, 7, 8, 9], "mark": 2},
           {"box": 10, "lamps": [1, 2, 5, 8, 9], "mark": 3},
           {"box": 7, "lamps": [2, 3, 5, 7, 8], "mark": 4}],
         "doneFrame": 11, "socket": 3)";

inline constexpr const char* kPathParams = R"("endpoints": [[2, 1, 19], [3, 14, 21], [4, 5, 7], [5, 10, 12]])";

inline constexpr const char* kLampParams =
    R"("lamps": [[1, 5], [1, 12], [1, 8], [1, 3], [2, 7], [2, 4], [2, 3], [2, 6]])";

inline const std::vector<FamilyInstance>& laterInstances() {
  static const std::vector<FamilyInstance> table = {
      {"stencil",
       "ShapeStencil",
       3,
       9,
       2,
       {"object8"},
       false,
       false,
       std::string(R"({"flag": 15, )") + kStencilParams + "}"},
      {"stencilskip",
       "ShapeStencil",
       3,
       9,
       2,
       {"object8"},
       true,
       false,
       std::string(R"({"flag": 15, "skipPrerequisites": ["Clue15_saw"], )") + kStencilParams + "}"},
      {"path", "PathConnect", 2, 25, 5, {"object6"}, false, false, std::string(R"({"flag": 17, )") + kPathParams + "}"},
      {"pathskip",
       "PathConnect",
       2,
       25,
       5,
       {"object6"},
       true,
       false,
       std::string(R"({"flag": 17, "skipSound": false, )") + kPathParams + "}"},
      {"jigsaw", "DragJigsaw", 3, 13, 1, {"object5"}, true, false, R"({"flag": 18, "revealView": "main1"})"},
      {"lamps",
       "LampSelector",
       3,
       11,
       14,
       {"object7"},
       false,
       false,
       std::string(R"({"flag": 19, )") + kLampParams + "}"},
      {"lampsskip",
       "LampSelector",
       3,
       11,
       14,
       {"object7"},
       true,
       false,
       std::string(R"({"flag": 19, )") + kLampParams + "}"},
  };
  return table;
}

}  // namespace keyhole::familytest

#pragma once
// Level 1's puzzle instances of the four families, as the level 1 scene file places them: each
// entry's `params` is the placement's "params" object, verbatim (tests/level01/Level1InstancesTest
// holds the two together; a twin without a skip button leaves out the "skip..." params); the other fields describe the
// content the clip needs (frame count, parts, the objects on its last frame). The family tests
// build their views from this table; a second table holds the forms level 1 does not use.

#include <string>
#include <vector>

namespace keyhole::familytest {

struct FamilyInstance {
  std::string view;                  // the fixture view that shows it ("wl1", ...): unique per entry
  std::string family;                // the class the symbol binds to
  int frames = 1;                    // the clip's frames; the last is the solved end
  int parts = 0;                     // K: buttons and wheels, tiles, buttons or nodes
  int partFrames = 1;                // frames of each wheel, tile or node picture
  std::vector<std::string> objects;  // object<N> parts on the last frame
  bool skip = false;                 // the twin with a skip button
  bool meter = false;                // the twin with a progress meter (TapSequence)
  std::string params;                // the placement's params, JSON
};

// zoom2, zoom11, zoom13, zoom16, zoom20, zoom23, iner5; zoom5, zoom9, zoom18 (twins), zoom22,
// zoom26; zoom8 (twins); zoom27 (the drop target zm14, twins).
inline const std::vector<FamilyInstance>& level1Instances() {
  static const std::vector<FamilyInstance> table = {
      // --- WheelLock ---
      {"wl1",
       "WheelLock",
       10,
       5,
       16,
       {"object27", "object28"},
       false,
       false,
       R"({"flag": 1, "combination": [4, 6, 2, 3, 5], "opener": 10, "revealFrame": 2})"},
      {"wl5",
       "WheelLock",
       9,
       5,
       16,
       {"object9"},
       false,
       false,
       R"({"flag": 5, "combination": [6, 5, 4, 3, 2], "opener": 11, "revealFrame": 3})"},
      {"wl6",
       "WheelLock",
       8,
       4,
       16,
       {"object10"},
       false,
       false,
       R"({"flag": 6, "combination": [3, 5, 2, 4], "prerequisites": ["obj_taken12"], "opener": 12,
           "items": [12], "revealFrame": 3})"},
      {"wl7",
       "WheelLock",
       5,
       5,
       16,
       {"object20"},
       false,
       false,
       R"({"flag": 7, "combination": [13, 7, 15, 8, 8], "prerequisites": ["Clue15_saw"], "opener": 13,
           "revealFrame": 3})"},
      {"wl9",
       "WheelLock",
       2,
       4,
       16,
       {"object18"},
       false,
       false,
       R"({"flag": 9, "combination": [5, 2, 3, 4], "prerequisites": ["obj_hit6", "obj_hit7"],
           "revealFrame": 2, "revealStop": true})"},
      {"wl11",
       "WheelLock",
       7,
       3,
       16,
       {"object17"},
       false,
       false,
       R"({"flag": 11, "combination": [8, 5, 10], "prerequisites": ["puzzlesolved10"], "revealFrame": 2})"},
      {"wl14",
       "WheelLock",
       9,
       3,
       16,
       {"object22"},
       false,
       false,
       R"({"flag": 14, "combination": [5, 4, 6], "prerequisites": ["obj_hit5"], "opener": 15,
           "revealFrame": 3})"},
      // --- TileCycler ---
      {"tc2",
       "TileCycler",
       7,
       4,
       10,
       {"object4"},
       false,
       false,
       R"({"flag": 2, "pattern": [3, 5, 4, 2], "prerequisites": ["obj_taken1"], "items": [1], "revealFrame": 2})"},
      {"tc4",
       "TileCycler",
       9,
       6,
       10,
       {"object6"},
       false,
       false,
       R"({"flag": 4, "pattern": [8, 7, 9, 9, 7, 8], "prerequisites": ["obj_taken7", "obj_taken8"],
           "items": [7, 8], "revealFrame": 2})"},
      {"tc8",
       "TileCycler",
       3,
       5,
       10,
       {"object30"},
       false,
       false,
       R"({"flag": 8, "pattern": [3, 5, 2, 4, 6], "prerequisites": ["Clue17_saw"], "revealFrame": 2})"},
      {"tc8skip",
       "TileCycler",
       3,
       5,
       10,
       {"object30"},
       true,
       false,
       R"({"flag": 8, "pattern": [3, 5, 2, 4, 6], "prerequisites": ["Clue17_saw"], "revealFrame": 2,
           "skipPrerequisites": ["Clue17_saw"]})"},
      {"tc10",
       "TileCycler",
       2,
       3,
       10,
       {},
       false,
       false,
       R"({"flag": 10, "pattern": [5, 3, 2], "prerequisites": ["obj_taken14"], "items": [14],
           "revealFrame": 2, "revealStop": true})"},
      {"tc12",
       "TileCycler",
       3,
       16,
       10,
       {"object16"},
       false,
       false,
       R"({"flag": 12, "pattern": [2, 2, 2, 2, 2, 2, 2, 3, 2, 3, 3, 2, 3, 3, 3, 3],
           "prerequisites": ["obj_taken13"], "items": [13], "revealFrame": 2})"},
      // --- TapSequence ---
      {"ts3",
       "TapSequence",
       7,
       2,
       1,
       {"object7"},
       false,
       false,
       R"({"flag": 3, "form": "table", "steps": [1, 2, 2, 1, 2, 1], "prerequisites": ["Clue7_saw"],
           "delay": 500, "revealFrame": 2})"},
      {"ts3meter",
       "TapSequence",
       7,
       2,
       1,
       {"object7"},
       false,
       true,
       R"({"flag": 3, "form": "table", "steps": [1, 2, 2, 1, 2, 1], "prerequisites": ["Clue7_saw"],
           "delay": 500, "revealFrame": 2})"},
      // --- SlidePuzzle (the drop target zm14: sockets v1 .. v3 on frame 1, the board on frame 2) ---
      {"sp13",
       "SlidePuzzle",
       4,
       8,
       6,
       {"object19"},
       false,
       false,
       R"({"flag": 13, "playingFrame": 2, "slots": [14, 15, 16], "empty": 6, "rule": "intoempty",
           "start": [5, 6, 6, 3, 2, 1, 4, 6],
           "neighbours": [[2], [1, 3, 7], [6, 2, 4], [3, 5, 8], [4], [3], [2], [4]],
           "goal": [[1, 1], [2, 2], [3, 3], [4, 4], [5, 5]], "delays": [300, 500], "revealFrame": 3})"},
      {"sp13skip",
       "SlidePuzzle",
       4,
       8,
       6,
       {"object19"},
       true,
       false,
       R"({"flag": 13, "playingFrame": 2, "slots": [14, 15, 16], "empty": 6, "rule": "intoempty",
           "start": [5, 6, 6, 3, 2, 1, 4, 6],
           "neighbours": [[2], [1, 3, 7], [6, 2, 4], [3, 5, 8], [4], [3], [2], [4]],
           "goal": [[1, 1], [2, 2], [3, 3], [4, 4], [5, 5]], "delays": [300, 500], "revealFrame": 3})"},
  };
  return table;
}

// Forms later levels place that level 1 has not: the in-order sequence over lit tiles with a
// meter that moves once more on the final press, the group-step table over tiles reset through
// the game clip's `box`, and a wheel lock whose skip button needs a flag.
inline const std::vector<FamilyInstance>& formInstances() {
  static const std::vector<FamilyInstance> table = {
      {"inorder",
       "TapSequence",
       4,
       4,
       2,
       {"object21"},
       false,
       true,
       R"({"flag": 21, "form": "inorder", "steps": 4, "kind": "tile", "prerequisites": ["Clue21_saw"],
           "meterFinal": true, "revealFrame": 2})"},
      {"box",
       "TapSequence",
       3,
       8,
       2,
       {"object24"},
       false,
       false,
       R"({"flag": 24, "form": "table", "kind": "tile", "board": "box", "prerequisites": ["Clue4_saw"],
           "steps": [{"from": 1, "to": 3, "count": 3}, 4, {"from": 5, "to": 6, "count": 2}], "revealFrame": 2})"},
      {"wlskip",
       "WheelLock",
       3,
       2,
       4,
       {"object25"},
       true,
       false,
       R"({"flag": 25, "combination": [3, 2], "skipPrerequisites": ["Clue25_saw"], "revealFrame": 2})"},
  };
  return table;
}

// Instances whose params a family cannot use: the scene file that places one does not load.
inline const std::vector<FamilyInstance>& brokenInstances() {
  static const std::vector<FamilyInstance> table = {
      {"badlock", "WheelLock", 2, 2, 4, {}, false, false, R"({"flag": 26, "combination": [2, "x"]})"},
      {"badcycler", "TileCycler", 2, 2, 4, {}, false, false, R"({"flag": 27, "pattern": []})"},
      {"badseq", "TapSequence", 2, 2, 1, {}, false, false, R"({"flag": 28, "steps": [1, {"from": 2}]})"},
      {"badboard",
       "SlidePuzzle",
       2,
       3,
       4,
       {},
       false,
       false,
       R"({"flag": 29, "empty": 4, "start": [1, 2, 4], "neighbours": [[2], [1, 3]], "goal": [[1, 2]]})"},
  };
  return table;
}

}  // namespace keyhole::familytest

#pragma once
// Builds the family tests' scene file from instance tables: one view of the game clip per
// instance (label and instance name = the entry's view), each holding its puzzle clip with the
// parts the family needs, plus the level root's panels and a 30-slot inventory.

#include <string>
#include <vector>

#include "../Level1Instances.h"

namespace keyhole::familytest {

inline constexpr int kLevel = 97;

// The scene text (JSON) for these instances; frames of the game clip: 1 "start", 2 "game",
// 3 "main1", then one per instance in table order, then "end".
std::string buildFamilyScene(const std::vector<FamilyInstance>& instances);

// Where a part of a family's clip stands (clip space): buttons and tiles in rows of eight.
double partX(int k);
double partY(int k);

}  // namespace keyhole::familytest

// The puzzle family tests run level 2's shared instances from tests/puzzles (the swap board and
// its skip twin, the pool's display twin, the stencil's shapes); this holds those tables to level
// 2's scene so the two cannot drift: the level's placement carries exactly the params the family
// tests play (the stencil's flag number is the fixture's own there).

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "level02/support/Level02Fixture.h"
#include "puzzles/LaterInstances.h"
#include "puzzles/SharedInstances.h"

namespace keyhole::level02 {
namespace {

// The params of placement `name` anywhere in the expanded scene (the game clip's children).
nlohmann::json paramsOf(const std::string& name) {
  const nlohmann::json scene = nlohmann::json::parse(readScene(KEYHOLE_LEVEL02_SCENE));
  for (const auto& p : scene["symbols"]["Level02Game"]["placements"]) {
    if (p.value("name", "") == name) return p.value("params", nlohmann::json::object());
  }
  ADD_FAILURE() << "no placement " << name;
  return nlohmann::json::object();
}

const familytest::FamilyInstance& instance(const std::vector<familytest::FamilyInstance>& table,
                                           const std::string& view) {
  for (const auto& i : table) {
    if (i.view == view) return i;
  }
  throw std::runtime_error("no family instance " + view);
}

TEST(Level02Instances, TheSharedInstancesAreTheLevelsPlacements) {
  const auto& shared = familytest::sharedInstances();
  nlohmann::json swap = paramsOf("swap");
  EXPECT_EQ(swap, nlohmann::json::parse(instance(shared, "swap2skip").params)) << "the swap board on zoom17";
  EXPECT_EQ(paramsOf("water"), nlohmann::json::parse(instance(shared, "twin2").params)) << "the pool's twin";

  nlohmann::json stencil = paramsOf("zm3");
  nlohmann::json expected = nlohmann::json::parse(instance(familytest::laterInstances(), "stencilskip").params);
  expected["flag"] = 6;  // the fixture plays it under a flag of its own
  EXPECT_EQ(stencil, expected) << "the stencil on zoom16";
}

}  // namespace
}  // namespace keyhole::level02

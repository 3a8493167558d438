// The puzzle family tests build their views from tests/puzzles/Level1Instances.h; this holds that
// table to level 1's scene file, so the two cannot drift: every level 1 instance of the table is a
// placement of its family in the scene with exactly those params (a twin without a skip button:
// those params but the "skip..." ones), and every family placement of the scene is in the table.

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineClasses.h"
#include "level01/support/Level01Fixture.h"
#include "levels/level01/Level01Tables.h"
#include "platform/timeline/SymbolLibrary.h"
#include "puzzles/Level1Instances.h"
#include "puzzles/LevelPackage.h"

namespace keyhole::level01 {
namespace {

// `params` without its "skip..." members.
nlohmann::json withoutSkip(nlohmann::json params) {
  for (auto it = params.begin(); it != params.end();) {
    if (it.key().rfind("skip", 0) == 0) it = params.erase(it);
    else ++it;
  }
  return params;
}

struct ScenePlacement {
  std::string family;
  nlohmann::json params;
};

// Every placement of a family clip reachable from the scene's root, with its params.
std::vector<ScenePlacement> familyPlacements(const std::set<std::string>& families) {
  ClassRegistry classes;
  registerLevelClasses(classes, std::make_shared<const LevelDefinition>(definition()));
  registerEngineClasses(classes);
  auto lib = SymbolLibrary::load(readScene(KEYHOLE_LEVEL01_SCENE), KEYHOLE_LEVEL01_SCENE, std::move(classes));
  std::vector<ScenePlacement> found;
  std::set<std::string> seen;
  std::function<void(const std::string&)> walk = [&](const std::string& symbol) {
    if (!seen.insert(symbol).second) return;
    const SymbolDef* def = lib->find(symbol);
    if (!def) return;
    for (const Placement& p : def->placements) {
      const SymbolDef* placed = lib->find(p.symbol);
      if (placed && families.count(placed->className)) found.push_back({placed->className, p.params});
      walk(p.symbol);
    }
  };
  walk(lib->rootSymbol());
  return found;
}

TEST(Level1Instances, TheFamilyTablesMatchTheScene) {
  std::set<std::string> families;
  for (const familytest::FamilyInstance& in : familytest::level1Instances()) families.insert(in.family);
  const std::vector<ScenePlacement> scene = familyPlacements(families);
  ASSERT_FALSE(scene.empty());

  std::vector<ScenePlacement> table;
  for (const familytest::FamilyInstance& in : familytest::level1Instances()) {
    nlohmann::json params = nlohmann::json::parse(in.params);
    table.push_back({in.family, params});
    bool placed = false;
    for (const ScenePlacement& s : scene) {
      bool same = in.skip ? s.params == params : withoutSkip(s.params) == withoutSkip(params);
      placed = placed || (s.family == in.family && same);
    }
    EXPECT_TRUE(placed) << in.view << " (" << in.family << "): level 1's scene places no such instance";
  }
  for (const ScenePlacement& s : scene) {
    bool listed = false;
    for (const ScenePlacement& t : table) listed = listed || (t.family == s.family && t.params == s.params);
    EXPECT_TRUE(listed) << s.family << " " << s.params.dump() << ": placed in level 1 but not in the table";
  }
}

}  // namespace
}  // namespace keyhole::level01

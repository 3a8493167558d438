// Every room's "show spots" button that carries a mark (`flag` N) sets and stores `open<N>` on a tap
// and comes back to rest, ready for another, in every level; level 1's buttons carry none. The
// buttons are found in each level's scene source, so a level that places one is checked by being
// there.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/GameClip.h"
#include "levels/LevelCatalogue.h"
#include "levelstate/Data.h"
#include "platform/display/Clip.h"
#include "platform/store/Store.h"
#include "puzzles/LevelPackage.h"
#include "tests/support/LevelRuntime.h"

namespace keyhole::levelcontent {
namespace {

using testsupport::readFile;
using testsupport::readScene;

struct Reveal {
  std::string name;  // "reveal", "reveal2", ...
  std::string view;  // the room it stands in
  int flag = 0;
};

// The shared "show spots" placements of a scene source (flag 0: it carries no mark).
std::vector<Reveal> reveals(const nlohmann::json& node) {
  std::vector<Reveal> found;
  if (node.is_object()) {
    auto params = node.find("params");
    if (node.value("use", "") == "reveal") {
      int flag = params != node.end() && params->contains("flag") ? params->at("flag").get<int>() : 0;
      found.push_back({node.value("name", "reveal"), node.value("view", ""), flag});
    }
    for (const auto& [key, child] : node.items()) {
      for (Reveal& r : reveals(child)) found.push_back(std::move(r));
    }
  } else if (node.is_array()) {
    for (const auto& child : node) {
      for (Reveal& r : reveals(child)) found.push_back(std::move(r));
    }
  }
  return found;
}

class RevealMark : public ::testing::TestWithParam<CatalogueEntry> {};

TEST_P(RevealMark, EachRoomsShowSpotsButtonWritesItsMarkAndIsReadyAgain) {
  const CatalogueEntry& level = GetParam();
  const std::vector<Reveal> placed = reveals(nlohmann::json::parse(readFile(level.scene)));
  const bool marks = level.name != "level01" && level.name != "testlevel";
  for (const Reveal& r : placed) {
    EXPECT_EQ(r.flag != 0, marks) << r.view << " " << r.name
                                  << (marks ? ": carries no mark" : ": level 1's buttons change nothing");
  }
  if (!marks) return;
  ASSERT_FALSE(placed.empty()) << level.name << " places no show-spots button";

  testsupport::LevelRuntime world("reveal", {.playHooks = true});
  const std::string scene = readScene(level.scene);
  world.buildLevel(level.name, [&] { return buildLevelRoot(level.definition(), scene, level.scene); });
  ASSERT_TRUE(world.root_);
  world.placeLevel(false);
  world.pointPlayAtGame();
  {
    DomainScope in(world.levelDomain_);
    world.game().playfun();
  }
  world.wait(100);
  Store& store = *world.stores_->open("escape" + std::to_string(level.definition().level));
  for (const Reveal& r : placed) {
    SCOPED_TRACE(r.view + " " + r.name);
    const std::string mark = "open" + std::to_string(r.flag);
    world.visit(r.view);
    PlayRunner::Outcome tapped = world.play("tap " + r.name + ".mc\nwait 400", level.name + " reveal");
    ASSERT_TRUE(tapped.ok) << tapped.message;
    EXPECT_TRUE(Data::flag(mark));
    EXPECT_EQ(store.get(mark), Value(true));
    Clip* button = dynamic_cast<Clip*>(world.game().findPath(r.name));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentFrame(), 1) << "ready for another tap";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, RevealMark, ::testing::ValuesIn(catalogue()),
                         [](const ::testing::TestParamInfo<CatalogueEntry>& info) { return info.param.name; });

}  // namespace
}  // namespace keyhole::levelcontent

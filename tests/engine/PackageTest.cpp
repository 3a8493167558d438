/*
 * Reads a built level package from disk, loads it, creates its clip tree and checks the label the
 * game clip rests on.
 */
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "platform/package/PackageLoader.h"

namespace keyhole {
namespace {

std::vector<std::uint8_t> packageBytes() {
  std::ifstream in(std::string(KEYHOLE_BINARY_DIR) + "/test-packages/testlevel.khl", std::ios::binary);
  // A file that cannot be opened gives an empty vector, which the test asserts on.
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The package form of the test level: it loads, says it plays level 99 and builds its title.
TEST(TestLevelPackage, LoadsAndShowsItsTitle) {
  std::vector<std::uint8_t> bytes = packageBytes();
  ASSERT_FALSE(bytes.empty()) << "testlevel.khl is built with the engine tests";
  PackageLoader loader{DigestTable()};
  LoadResult result = loader.load(LoadRequest{99, bytes, false});
  ASSERT_TRUE(result.ok()) << result.error;
  std::shared_ptr<Clip> root = result.package->makeRoot();
  ASSERT_TRUE(root);
  Clip* game = dynamic_cast<Clip*>(root->find("gameMc"));
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->currentLabel(), "start");
  // The clips go before the package that made them: destroying them after unload could run code
  // that is no longer mapped.
  root.reset();
  result.package->unload();
}

}  // namespace
}  // namespace keyhole

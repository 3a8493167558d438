// Level 1's language captions under a shell: the title's captions take their texts from the caption
// table (assets/languages.json, section "level1") in the player's language, read when they are made.

#include <gtest/gtest.h>

#include "levels/level01/Level01Tables.h"
#include "platform/display/Clip.h"
#include "puzzles/LevelPackage.h"
#include "tests/support/LevelRuntime.h"

namespace keyhole::level01 {
namespace {

class Level01Captions : public ::testing::Test, public testsupport::LevelRuntime {
 protected:
  Level01Captions() : LevelRuntime("level01-captions", {.shell = true}) {}

  std::string caption(const std::string& name) {
    Clip* c = dynamic_cast<Clip*>(game().find(name));
    return c ? c->captionNow() : "<no " + name + ">";
  }
};

TEST_F(Level01Captions, TitleCaptionsSpeakThePlayersLanguageFromTheTable) {
  shell_->language = 3;  // Français
  buildLevel("level1", [] {
    return buildLevelRoot(definition(), testsupport::readScene(KEYHOLE_LEVEL01_SCENE), KEYHOLE_LEVEL01_SCENE);
  });
  ASSERT_TRUE(root_);
  placeLevel(true);
  frames(2);
  EXPECT_EQ(caption("title"), "Échappe-toi de la vieille maison");
  EXPECT_EQ(caption("hint"), "Touche Play pour commencer");
  shell_->language = 18;  // Русский
  revisit("start");
  frames(1);
  EXPECT_EQ(caption("title"), "Побег из старого дома");
}

}  // namespace
}  // namespace keyhole::level01

// Level 1 played with no shell above it: the level section of the shell's play script
// (tests/play/level01.play, between its level markers) runs against the level placed straight on
// the stage, and the level reaches "end" silently, with its store emptied.

#include <sstream>
#include <string>

#include "level01/support/Level01Fixture.h"

namespace keyhole::level01 {
namespace {

const std::string kPlayScript = std::string(KEYHOLE_SOURCE_DIR) + "/tests/play/level01.play";
constexpr const char* kLevelStart = "# -- level 1 --";
constexpr const char* kLevelEnd = "# -- end of level 1 --";

// The lines between the markers; the others become empty lines, so failures keep the line
// numbers of the shell's script.
std::string levelSection(const std::string& script) {
  std::istringstream in(script);
  std::string line;
  std::string out;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind(kLevelStart, 0) == 0) inside = true;
    else if (line.rfind(kLevelEnd, 0) == 0) inside = false;
    out += (inside ? line : std::string()) + "\n";
  }
  return out;
}

class Level01NoShell : public Level01Test {};

TEST_F(Level01NoShell, PlaysFromTheTitleToTheEnd) {
  const std::string script = readFile(kPlayScript);
  ASSERT_NE(script.find(kLevelStart), std::string::npos) << kPlayScript << " has no level section";
  load();
  ASSERT_EQ(game().currentLabel(), "start");

  PlayRunner::Outcome outcome = play(levelSection(script), kPlayScript);
  ASSERT_TRUE(outcome.ok) << outcome.message;

  EXPECT_EQ(game().currentLabel(), "end");
  EXPECT_EQ(root_->theParent, nullptr);
  for (const AudioCall& c : audio_.calls()) EXPECT_NE(c.op, AudioCall::Op::Play) << c.name;
  EXPECT_TRUE(stores_->open("escape1")->keys().empty());
}

}  // namespace
}  // namespace keyhole::level01

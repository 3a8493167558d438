// The two-button sequence of puzzle 3 stands only in the button box's close-up "zoom7", and there
// it takes its first step only once the note of "zoom6" has been seen: no room holds a copy that a
// new game could solve without the clue (nor of the eight-button panel of "zoom15").

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "level09/Level09Fixture.h"
#include "levelstate/Data.h"
#include "platform/display/Container.h"
#include "puzzles/TapSequence.h"

namespace keyhole::level09 {
namespace {

const std::vector<int> kSteps{1, 2, 2, 1, 2, 1, 1, 2};

// Every tap sequence under `root`, by its dotted path from there.
std::vector<std::string> sequencesUnder(DisplayObject& root) {
  std::vector<std::string> found;
  std::function<void(DisplayObject&, const std::string&)> walk = [&](DisplayObject& o, const std::string& path) {
    if (dynamic_cast<TapSequence*>(&o)) found.push_back(path);
    if (Container* c = o.asContainer()) {
      for (const auto& child : c->children()) walk(*child, path.empty() ? child->name() : path + "." + child->name());
    }
  };
  walk(root, "");
  return found;
}

class Level09ButtonBox : public Level09Test {
 protected:
  // The eight steps tapped on the close-up's box; the meter's frame after each one.
  std::vector<int> tapTheSteps() {
    std::vector<int> meter;
    for (int b : kSteps) {
      run("tap seq.s" + std::to_string(b));
      meter.push_back(frameOf("seq.m1"));
    }
    return meter;
  }
};

// The two sequences stand in their close-ups only, so no room offers a way round their clues.
TEST_F(Level09ButtonBox, TheSequencesStandInTheirCloseUpsOnly) {
  newGame();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(game().currentLabel(), "main1");
  for (const char* room : {"main1", "main2", "main3", "main4"}) {
    visit(room);
    EXPECT_EQ(sequencesUnder(game()), std::vector<std::string>{}) << room;
  }
  visit("zoom7");
  EXPECT_EQ(sequencesUnder(game()), std::vector<std::string>{"seq"});
  visit("zoom15");
  EXPECT_EQ(sequencesUnder(game()), std::vector<std::string>{"panel"});
}

struct NoteCase {
  const char* name;
  bool noteSeen;           // "zoom6" shown before the box
  std::vector<int> meter;  // the meter after each step
  bool solved;
};

void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

class Level09ButtonBoxNote : public Level09ButtonBox, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(Level09ButtonBoxNote, TheStepsCountOnlyAfterTheNote) {
  const NoteCase& c = GetParam();
  newGame();
  ASSERT_FALSE(HasFatalFailure());
  if (c.noteSeen) visit("zoom6");
  EXPECT_EQ(Data::flag("Clue6_saw"), c.noteSeen);
  enterAfresh("zoom7");
  ASSERT_NE(part<TapSequence>("seq"), nullptr);
  EXPECT_EQ(tapTheSteps(), c.meter);
  wait(1000);  // the box opens 500 ms after the last step and plays to its last frame
  EXPECT_EQ(Data::flag("puzzlesolved3"), c.solved);
  EXPECT_EQ(stored("puzzlesolved3").isBool() && stored("puzzlesolved3").asBool(), c.solved);
  EXPECT_EQ(frameOf("seq"), c.solved ? 7 : 1);
  EXPECT_EQ(shown("seq.object3"), c.solved) << "the box holds the tile clue once open";
}

// A step that is not right puts the meter back on frame 1; the eighth step opens the box.
INSTANTIATE_TEST_SUITE_P(
    Clue, Level09ButtonBoxNote,
    ::testing::Values(NoteCase{"BeforeTheNoteNothingCounts", false, {1, 1, 1, 1, 1, 1, 1, 1}, false},
                      NoteCase{"AfterTheNoteTheBoxOpens", true, {2, 3, 4, 5, 6, 7, 8, 9}, true}),
    [](const ::testing::TestParamInfo<NoteCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keyhole::level09

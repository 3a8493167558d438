// Level 5's views as a player finds them: every room and close-up is reached from the hall by the
// buttons a view shows; the sack on the cellar floor offers object 21 through its hotspot once and
// its pumpkin picture is no second way to it; the kitchen's bell board shows the bell solved; each
// room's reveal button writes its mark.

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "level05/Level05Fixture.h"
#include "levelstate/Data.h"

namespace keyhole::level05 {
namespace {

class Level05Views : public Level05Test {
 protected:
  DisplayObject* at(const std::string& path) const { return game().findPath(path); }
  // There and shown, with every ancestor up to the game clip.
  bool shownInGame(const std::string& path) const {
    for (DisplayObject* o = at(path); o; o = o->parent()) {
      if (!o->visible) return false;
      if (o == &game()) return true;
    }
    return false;
  }
  // The labels that the shown buttons of the view on screen lead to: hotspots and room buttons
  // wherever they sit, and the back button.
  std::set<std::string> waysOut() const {
    static const std::regex way("(zoom|main)[0-9]+");
    std::set<std::string> out;
    std::function<void(const DisplayObject&)> walk = [&](const DisplayObject& o) {
      if (!o.visible) return;
      if (std::regex_match(o.name(), way)) out.insert(o.name());
      if (o.name() == "backbtn") out.insert(game().backstr);
      if (const Container* c = const_cast<DisplayObject&>(o).asContainer()) {
        for (const auto& child : c->children()) walk(*child);
      }
    };
    for (const auto& child : game().children()) walk(*child);
    return out;
  }
  // Every view reached from the hall, walking the ways out of each view shown.
  std::set<std::string> reachedFromTheHall() {
    std::set<std::string> seen{"main1"};
    std::vector<std::string> todo{"main1"};
    while (!todo.empty()) {
      const std::string view = todo.back();
      todo.pop_back();
      visit(view);
      for (const std::string& next : waysOut()) {
        if (seen.insert(next).second) todo.push_back(next);
      }
    }
    return seen;
  }
};

TEST_F(Level05Views, EveryRoomAndCloseUpIsReachedFromTheHallByShownButtons) {
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  std::set<std::string> reached = reachedFromTheHall();
  // The ways that open later: the drawer behind the solved bell, the sack once the floor is open.
  for (const char* f : {"puzzlesolved1", "puzzlesolved13", "puzzlesolved23", "obj_hit3"}) Data::setFlag(f, true);
  for (const std::string& view : reachedFromTheHall()) reached.insert(view);

  std::set<std::string> expected;
  for (int n = 1; n <= 10; ++n) expected.insert("main" + std::to_string(n));
  for (int n = 1; n <= 42; ++n) expected.insert("zoom" + std::to_string(n));
  for (const std::string& view : expected) EXPECT_TRUE(reached.count(view)) << view << " cannot be reached";
  for (const std::string& view : reached) {
    EXPECT_TRUE(expected.count(view)) << "a button leads to " << view << ", which is no room or close-up";
  }
}

TEST_F(Level05Views, TheSackOffersObject21OnceAndOnlyThroughItsHotspot) {
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  for (const char* f : {"puzzlesolved13", "puzzlesolved23", "obj_hit3"}) Data::setFlag(f, true);
  visit("main3");
  ASSERT_EQ(frameOf("zm3"), 59) << "the cut sack stands open";
  ASSERT_TRUE(shownInGame("zm3.zoom26"));
  ASSERT_TRUE(shownInGame("zm3.object21"));
  DisplayObject& pumpkin = *at("zm3.object21");
  EXPECT_FALSE(pumpkin.mouseEnabled) << "the picture in the sack is not a second object 21";
  const Rect r = pumpkin.bounds();
  tapAt(r.x + r.w / 2, r.y + r.h / 2);
  EXPECT_EQ(game().currentLabel(), "zoom26") << "a tap on the picture opens the sack's close-up";
  EXPECT_FALSE(Data::flag("obj_taken21"));

  run("tap object21\nwait 600\ntap backbtn\nexpect label main3");
  EXPECT_TRUE(Data::flag("obj_taken21"));
  EXPECT_FALSE(shownInGame("zm3.zoom26")) << "object 21 is taken once";
  EXPECT_FALSE(shownInGame("zm3.object21"));
  EXPECT_FALSE(shownInGame("zom26"));
}

// The three openers show closed on every visit, while what their flags open stays open.
TEST_F(Level05Views, OpenersShowClosedAgainAndTheirFlagsStaySet) {
  const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> openers{
      {"main2", {"cupboard3", "open3"}}, {"main3", {"crate4", "open4"}}, {"zoom20", {"board", "open9"}}};
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  for (const auto& [view, opener] : openers) {
    const auto& [name, mark] = opener;
    visit(view);
    run("tap " + name + ".mc\nwait 500");
    EXPECT_TRUE(Data::flag(mark)) << name;
    EXPECT_EQ(frameOf(name), at(name)->asClip()->totalFrames()) << name << " opens";
    revisit(view);
    EXPECT_EQ(frameOf(name), 1) << name << " shows closed again";
    EXPECT_TRUE(shownInGame(name + ".mc")) << name << ": its lid can be tapped again";
    EXPECT_TRUE(Data::flag(mark)) << name;
  }
  // The floor tiles still count the loose board as off.
  visit("zoom20");
  run("tap tiles.s1\ntap tiles.s2\ntap tiles.s2\ntap tiles.s2\nwait 300\nexpect label main3");
  EXPECT_TRUE(Data::flag("puzzlesolved13"));
}

TEST_F(Level05Views, TheBellBoardShowsTheBellSolved) {
  startNewGame();
  ASSERT_FALSE(HasFatalFailure());
  visit("main2");
  EXPECT_EQ(frameOf("bellboard"), 1);
  Data::setFlag("puzzlesolved1", true);
  revisit("main2");
  EXPECT_EQ(frameOf("bellboard"), 2);
  EXPECT_FALSE(at("bellboard")->asClip()->isPlaying());
}

}  // namespace
}  // namespace keyhole::level05

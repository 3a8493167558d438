// Level 1's special scene clips on their views, each entered with the flags a saved game could
// hold: what frame they restore to, what a tap does, and what they write.

#include <functional>
#include <string>
#include <vector>

#include "level01/support/Level01Fixture.h"
#include "levelstate/Data.h"

namespace keyhole::level01 {
namespace {

// Fixture for visiting one view at a time with a chosen set of flags. Its helpers drive the real
// game clip, so restoring, tapping and storing go through the same route as in play.
class Level01Clips : public Level01Test {
 protected:
  // Presses and releases at the centre of the clip's bounds, then ticks once so both queued events
  // are handled. A missing path fails the test but returns only from this helper, so the case's
  // later checks still run.
  void tapOn(const std::string& path) {
    DisplayObject* o = game().findPath(path);
    ASSERT_NE(o, nullptr) << path;
    Point c = o->bounds().centre();
    loop_->queuePointerDown(c.x, c.y);
    loop_->queuePointerUp(c.x, c.y);
    loop_->tick();
  }
  // A fresh visit of `view` with exactly `flags` set.
  void enter(const std::string& view, const std::vector<std::string>& flags) {
    // Flags go in before the view is entered, because its clips pick their restored frame on
    // entry. The reset keeps one case's flags out of the next.
    Data::resets();
    for (const std::string& f : flags) Data::setFlag(f, true);
    // Leaving for another room first makes the next jump a real entry even when the game already
    // stands on the wanted view.
    game().gotoAndStop("main10");
    game().gotoAndStop(view);
    Data::enabletrue();
  }
  // Looks in the level's store, not in Data, so it tells a saved flag from one set only in memory.
  bool inStore(const std::string& key) { return stores_->open(storeName())->has(key); }
};

TEST_F(Level01Clips, RestoreAndTapOnTheirViews) {
  startNewGame();
  ASSERT_EQ(game().currentLabel(), "main1");

  struct Case {
    std::string what;
    std::string view;
    std::vector<std::string> flags;
    std::function<void()> act;  // may be empty
    std::function<void()> check;
  };
  const std::vector<Case> cases{
      {"the dirt patch rests closed and a tap only wobbles it",
       "main1",
       {},
       [&] {
         tapOn("zm1.mc");
         wait(200);
       },
       [&] {
         // The wobble is caught midway, between frames 2 and 27, and must be back at rest on frame
         // 1 after the longer wait.
         EXPECT_GT(frameOf("zm1"), 1);
         EXPECT_LT(frameOf("zm1"), 28);
         wait(1500);
         EXPECT_EQ(frameOf("zm1"), 1);
         EXPECT_FALSE(Data::obj_hit[1]);
       }},
      {"with the drawer's button in, a tap opens the patch at once",
       "main1",
       {"obj_hit3"},
       [&] {
         tapOn("zm1.mc");
         wait(100);
       },
       [&] {
         EXPECT_EQ(frameOf("zm1"), 42);
         EXPECT_TRUE(shown("zm1.zoom30"));
         // Opened by a tap it is not remembered: the next visit rests closed again.
         game().gotoAndStop("main10");
         game().gotoAndStop("main1");
         EXPECT_EQ(frameOf("zm1"), 1);
       }},
      {"dug and emptied, the patch shows open without its hotspot",
       "main1",
       {"obj_hit1", "obj_taken3"},
       {},
       [&] {
         // The same open frame 42 as after a tap, but here obj_taken3 removes the hotspot that the
         // tapped patch still shows.
         EXPECT_EQ(frameOf("zm1"), 42);
         EXPECT_FALSE(shown("zm1.zoom30"));
         EXPECT_FALSE(shown("zom30"));
       }},
      {"the bowl entered after its stone shows its end and stays on the close-up",
       "zoom10",
       {"obj_hit11"},
       [&] { wait(1000); },
       [&] {
         EXPECT_EQ(frameOf("zm11"), 8);
         EXPECT_EQ(game().currentLabel(), "zoom10");
       }},
      {"the cracked pot offers its skull",
       "iner13",
       {"obj_hit13"},
       {},
       [&] {
         EXPECT_EQ(frameOf("zm13"), 9);
         EXPECT_TRUE(shown("zm13.mc"));
       }},
      {"the pot whose skull was taken offers no second one",
       "iner13",
       {"obj_hit13", "obj_hit45", "obj_taken26"},
       {},
       [&] {
         EXPECT_EQ(frameOf("zm13"), 18);
         // A null path means the skull is not placed at all, which is stricter than being hidden.
         EXPECT_EQ(game().findPath("zm13.mc"), nullptr);
       }},
      {"the cloth once pulled away never shows again", "zoom31", {"open31"}, {}, [&] { EXPECT_FALSE(shown("cover")); }},
      {"a tap pulls the cloth away and stores it",
       "zoom31",
       {},
       [&] { tapOn("cover.btn2"); },
       [&] {
         EXPECT_FALSE(shown("cover"));
         EXPECT_TRUE(Data::open[31]);
         EXPECT_TRUE(inStore("open31"));
       }},
      {"both skulls in: the circle waits in its loop",
       "main4",
       {"obj_hit6", "obj_hit7"},
       [&] { wait(3000); },
       [&] {
         // A range, since the loop may be on any of its frames after the wait.
         EXPECT_GE(frameOf("zm21"), 8);
         EXPECT_LE(frameOf("zm21"), 27);
         EXPECT_EQ(game().currentLabel(), "main4");
         EXPECT_TRUE(shown("zm6.zoom19"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enter(c.view, c.flags);
    // Calling an empty std::function would throw, so cases without an action go straight to their
    // checks.
    if (c.act) c.act();
    c.check();
  }
}

TEST_F(Level01Clips, AStartedFinaleEndsTheLevelWhenItsRoomShows) {
  startNewGame();
  // The two skull flags alone leave the game on main4, as the last case above shows; adding
  // obj_hit21 is what ends the level on entry, with no wait.
  enter("main4", {"obj_hit6", "obj_hit7", "obj_hit21"});
  EXPECT_EQ(game().currentLabel(), "end");
  EXPECT_TRUE(storeEmpty());
}

}  // namespace
}  // namespace keyhole::level01

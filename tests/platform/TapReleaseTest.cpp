// A release that follows its press in the same turn may reuse the press's hit result, but only
// when nothing the press ran could have changed what is under the pointer: whatever a press
// handler, an over handler or a drag does, the release still finds what is really there.

#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "HostFixture.h"

namespace keyhole {
namespace {

struct Case {
  const char* what;
  // Runs on the press of box "a" (nothing when empty); returns what the release must reach.
  std::function<void(test::HostFixture&, Container& a, Container& b)> onPress;
  const char* releaseTarget;  // name of the release's target ("stage" for none)
  bool clicked;               // a click on "a"
  double releaseX = 10;       // the press is at (10, 10)
};

TEST(TapRelease, ReleaseFindsWhatIsUnderThePointerWhateverThePressDid) {
  const Case cases[] = {
      {"a press that runs nothing", nullptr, "a", true},
      {"a press handler hides the box", [](auto&, Container& a, Container&) { a.visible = false; }, "b", false},
      {"a press handler moves the box away", [](auto&, Container& a, Container&) { a.x = 400; }, "b", false},
      {"a press handler puts a blocker on top",
       [](test::HostFixture& f, Container&, Container&) { test::addBox(f.stage, "blocker", 0, 0, 50, 50); }, "blocker",
       false},
      {"a press handler removes the box",
       [](test::HostFixture& f, Container& a, Container&) { f.stage.removeChild(&a); }, "b", false},
      {"a press that runs nothing, released elsewhere", nullptr, "stage", false, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::HostFixture f;
    FrameLoop loop(FrameServices{&f.stage, &f.scheduler});
    Container& b = test::addBox(f.stage, "b", 0, 0, 100, 100);
    Container& a = test::addBox(f.stage, "a", 0, 0, 50, 50);
    if (c.onPress) a.addListener(PointerKind::Press, "t", [&](PointerEvent&) { c.onPress(f, a, b); });
    std::string released;
    int clicks = 0;
    f.stage.addListener(PointerKind::Release, "t", [&](PointerEvent& e) { released = e.target->name(); });
    a.addListener(PointerKind::Click, "t", [&](PointerEvent&) { ++clicks; });

    loop.queuePointerDown(10, 10);
    loop.queuePointerUp(c.releaseX, 10);
    loop.tick();
    EXPECT_EQ(released, c.releaseTarget);
    EXPECT_EQ(clicks, c.clicked ? 1 : 0);
  }
}

// An over handler runs during the press too: the release looks again.
TEST(TapRelease, OverHandlerThatHidesTheTargetIsSeenByTheRelease) {
  test::HostFixture f;
  FrameLoop loop(FrameServices{&f.stage, &f.scheduler});
  test::addBox(f.stage, "b", 0, 0, 100, 100);
  Container& a = test::addBox(f.stage, "a", 0, 0, 50, 50);
  a.addListener(PointerKind::Over, "t", [&](PointerEvent&) { a.visible = false; });
  int clicks = 0;
  a.addListener(PointerKind::Click, "t", [&](PointerEvent&) { ++clicks; });
  std::string released;
  f.stage.addListener(PointerKind::Release, "t", [&](PointerEvent& e) { released = e.target->name(); });
  loop.queuePointerDown(10, 10);
  loop.queuePointerUp(10, 10);
  loop.tick();
  EXPECT_EQ(released, "b");
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace keyhole

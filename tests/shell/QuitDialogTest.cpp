// The quit dialog: which pair each opener arms, where each answer leads on each screen (the app's
// end only through the back key's yes outside a level), and the back key's default action that is
// prevented on every screen.

#include <gtest/gtest.h>

#include "shell/QuitDialog.h"
#include "support/ShellFixture.h"

namespace keyhole::shelltest {
namespace {

using shell::QuitDialog;
using shell::QuitOpener;

class QuitDialogTest : public ShellTest {
 protected:
  // "title", "map" or "host" (a level attached and playing).
  void goTo(const std::string& screen) {
    if (screen == "title") {
      wait(4500);
      play("tap continue_btn");
    } else {
      toMap();
      if (screen == "host") {
        hostLevel(10);
        play("tap testplay");
      }
    }
  }
  void openWith(QuitOpener opener) {
    if (opener == QuitOpener::BackKey) {
      play("key back");
    } else {
      play("tap shell.quitbtn.mc");
    }
  }
  double dialogY() { return at("gamesClose_mc")->y; }
};

TEST_F(QuitDialogTest, EachOpenerAndAnswerLeadsWhereItShould) {
  enum class Ends { Exit, Leave, Away };
  struct Case {
    QuitOpener opener;
    const char* screen;
    bool yes;
    Ends ends;
  };
  const Case cases[] = {
      {QuitOpener::BackKey, "title", true, Ends::Exit},    {QuitOpener::BackKey, "title", false, Ends::Away},
      {QuitOpener::BackKey, "map", true, Ends::Exit},      {QuitOpener::BackKey, "map", false, Ends::Away},
      {QuitOpener::BackKey, "host", true, Ends::Leave},    {QuitOpener::BackKey, "host", false, Ends::Away},
      {QuitOpener::QuitButton, "title", true, Ends::Away}, {QuitOpener::QuitButton, "title", false, Ends::Away},
      {QuitOpener::QuitButton, "map", true, Ends::Away},   {QuitOpener::QuitButton, "host", true, Ends::Leave},
      {QuitOpener::QuitButton, "host", false, Ends::Away},
  };
  for (const Case& c : cases) {
    const std::string screen = c.screen;
    SCOPED_TRACE((c.opener == QuitOpener::BackKey ? "back key on " : "quit button on ") + screen +
                 (c.yes ? ", yes" : ", no"));
    putBuiltLevel(10);
    start();
    goTo(screen);
    const std::string label = main().currentLabel();
    openWith(c.opener);
    EXPECT_EQ(dialogY(), QuitDialog::kShown.y);
    EXPECT_EQ(clipAt("gamesClose_mc")->currentFrame(), screen == "host" ? 2 : 1);
    EXPECT_TRUE(QuitDialog(main()).armed(c.opener));
    play(c.yes ? "tap yes_btn" : "tap no_btn");
    EXPECT_EQ(dialogY(), QuitDialog::kAway.y);
    EXPECT_EQ(lifecycle_->quitRequested(), c.ends == Ends::Exit);
    EXPECT_EQ(loop_->quitRequested(), c.ends == Ends::Exit);
    if (c.ends == Ends::Leave) {
      EXPECT_EQ(main().currentLabel(), "levelpage1");
      EXPECT_FALSE(main().levelHost().attached());
      EXPECT_FALSE(main().park.flevelopen[10]) << "leaving records nothing";
    } else if (c.ends == Ends::Away) {
      EXPECT_EQ(main().currentLabel(), label);
      if (screen == "host") {
        EXPECT_TRUE(main().levelHost().attached()) << "the level plays on";
      }
    }
    stop();
  }
}

TEST_F(QuitDialogTest, EachOpeningArmsOnlyItsOpenersPairOnce) {
  putBuiltLevel(10);
  start();
  goTo("map");
  play("key back\nkey back");
  DisplayObject* yes = at("gamesClose_mc.yes_btn");
  EXPECT_TRUE(QuitDialog(main()).armed(QuitOpener::BackKey));
  EXPECT_FALSE(QuitDialog(main()).armed(QuitOpener::QuitButton));
  // Back key, no; then the quit button's yes outside a level: put away, the app goes on.
  play("tap no_btn\ntap shell.quitbtn.mc");
  EXPECT_FALSE(QuitDialog(main()).armed(QuitOpener::BackKey));
  EXPECT_TRUE(QuitDialog(main()).armed(QuitOpener::QuitButton));
  play("tap yes_btn\nexpect label shell levelpage1");
  EXPECT_FALSE(lifecycle_->quitRequested());
  // Reopened while shown: the new opener's pair replaces the other.
  play("tap shell.quitbtn.mc\nkey back");
  EXPECT_TRUE(QuitDialog(main()).armed(QuitOpener::BackKey));
  EXPECT_FALSE(QuitDialog(main()).armed(QuitOpener::QuitButton));
  EXPECT_EQ(yes, at("gamesClose_mc.yes_btn")) << "the dialog lives across screens";

  // The reverse order on the host screen: quit button then back key's yes leaves the level.
  play("tap no_btn");
  hostLevel(10);
  play("tap testplay\ntap shell.quitbtn.mc\ntap no_btn\nkey back\ntap yes_btn\nexpect label shell levelpage1");
  EXPECT_FALSE(lifecycle_->quitRequested());
}

TEST_F(QuitDialogTest, TheBackKeysOwnActionNeverRunsAndOtherKeysAreLeftAlone) {
  putBuiltLevel(10);
  start();
  EXPECT_TRUE(stage_->keyDown(Key::Back)) << "splash";
  play("tap no_btn");
  wait(4500);
  play("tap continue_btn");
  EXPECT_TRUE(stage_->keyDown(Key::Back)) << "title";
  EXPECT_TRUE(stage_->keyDown(Key::Back)) << "dialog already shown";
  EXPECT_FALSE(stage_->keyDown(Key::Menu));
  play("tap no_btn\ntap shell.langpanel.nexttxt");
  EXPECT_TRUE(stage_->keyDown(Key::Back)) << "map";
  play("tap no_btn");
  play("tap S10");
  EXPECT_TRUE(stage_->keyDown(Key::Back)) << "host, still loading";
  EXPECT_EQ(clipAt("gamesClose_mc")->currentFrame(), 2);
  EXPECT_FALSE(loop_->quitRequested());
}

}  // namespace
}  // namespace keyhole::shelltest

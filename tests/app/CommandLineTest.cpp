/*
 * Checks how arguments become options or a single error line, and where the data folder lies by
 * default. The functions are called directly, without starting the program. Refusals are matched
 * by a fragment of the message, so the wording around it can change freely. The data folder test
 * changes the environment of the whole test process and puts it back at its end.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace keyhole::app {
namespace {

TEST(CommandLine, ReadsEveryOption) {
  Parsed p = parseCommandLine({"--headless", "--play", "a.play", "--level", "12", "--screenshot-dir", "shots",
                               "--settings", "s.json", "--data-dir", "/tmp/d", "--shell-scene", "x.json", "--today",
                               "2026-03-05", "--quit-after-frames", "48"});
  ASSERT_FALSE(p.error) << *p.error;
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(p.options.playScript, "a.play");
  EXPECT_EQ(p.options.level, 12);
  EXPECT_EQ(p.options.screenshotDir, "shots");
  EXPECT_EQ(p.options.settingsPath, "s.json");
  EXPECT_EQ(p.options.dataDir, "/tmp/d");
  EXPECT_EQ(p.options.shellScene, "x.json");
  EXPECT_EQ(p.options.today, "2026-03-05");
  EXPECT_EQ(p.options.quitAfterFrames, 48);

  Parsed window = parseCommandLine({});
  ASSERT_FALSE(window.error);
  EXPECT_FALSE(window.options.headless);
  // -1 is what the field holds when the option is not given; the refusal test below makes sure
  // that nobody can pass -1 as a count.
  EXPECT_EQ(window.options.quitAfterFrames, -1);
  EXPECT_TRUE(parseCommandLine({"--play", "a.play"}).options.headless);  // a script has no window
}

TEST(CommandLine, RefusesWhatItCannotUseWithOneLine) {
  // Pairs arguments with a fragment of the expected error. 0 and 83 lie just outside the levels 1
  // to 82, and "3x" and "2s" catch a parser that stops at the first letter. "--headless" is
  // refused alone, although "--play" alone is accepted and implies it.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--level"}, "--level needs a number from 1 to 82"},
      {{"--level", "0"}, "not \"0\""},
      {{"--level", "83"}, "not \"83\""},
      {{"--level", "3x"}, "not \"3x\""},
      {{"--play"}, "--play needs a FILE"},
      {{"--data-dir", ""}, "--data-dir needs a DIR"},
      {{"--headless"}, "--headless needs --play FILE"},
      {{"--fullscreen"}, "unknown argument \"--fullscreen\""},
      {{"--today"}, "--today needs a date YYYY-MM-DD"},
      {{"--today", "5 March"}, "not \"5 March\""},
      {{"--today", "2026-3-05"}, "not \"2026-3-05\""},
      {{"--quit-after-frames"}, "--quit-after-frames needs a number of frames"},
      {{"--quit-after-frames", "-1"}, "not \"-1\""},
      {{"--quit-after-frames", "2s"}, "not \"2s\""},
  };
  for (const auto& [args, error] : cases) {
    Parsed p = parseCommandLine(args);
    // Has to be an ASSERT, because the checks after it dereference the error.
    ASSERT_TRUE(p.error) << args.front();
    EXPECT_NE(p.error->find(error), std::string::npos) << *p.error;
    EXPECT_EQ(p.error->find('\n'), std::string::npos);
  }
}

TEST(CommandLine, TheDataFolderFollowsXdgThenHome) {
  // Copied into strings at once, since a later setenv may invalidate the pointer getenv returned.
  std::string savedXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
  setenv("XDG_DATA_HOME", "/x/data", 1);
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(defaultDataDir(), "/x/data/keyhole");
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as the convention says
  EXPECT_EQ(defaultDataDir(), "/home/p/.local/share/keyhole");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(defaultDataDir(), "/home/p/.local/share/keyhole");
  // An empty saved text also stands for a variable that was not set, so the variable is removed in
  // both cases.
  if (savedXdg.empty()) unsetenv("XDG_DATA_HOME");
  else setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace keyhole::app

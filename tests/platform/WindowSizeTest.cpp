// The window opens at the stage's shape, as large as 85 % of the display's usable area allows,
// never below the stage's own size unless the display is smaller.

#include <gtest/gtest.h>

#include "platform/host/WindowSize.h"

namespace keyhole {
namespace {

TEST(WindowSizeTest, FitsAShareOfTheUsableAreaInTheStagesShape) {
  struct Case {
    const char* what;
    int usableW, usableH;
    int w, h;
  };
  const Case cases[] = {
      {"1280 x 800 desktop: the width bounds it", 1280, 770, 1088, 652},
      {"1920 x 1080 with a panel: the height bounds it", 1920, 1040, 1473, 884},
      {"a tall portrait screen", 1080, 1880, 918, 550},
      {"85 % would be smaller than the stage: the stage size", 900, 540, 800, 480},
      {"exactly the stage", 800, 480, 800, 480},
      {"a display smaller than the stage: all of it, same shape", 640, 480, 640, 384},
      {"unknown area: the stage size", 0, 0, 800, 480},
  };
  for (const Case& c : cases) {
    WindowSize s = fittedWindowSize(c.usableW, c.usableH, 800, 480);
    EXPECT_EQ(s.w, c.w) << c.what;
    EXPECT_EQ(s.h, c.h) << c.what;
    EXPECT_LE(s.w, c.usableW > 0 ? c.usableW : 800) << c.what;
  }
}

}  // namespace
}  // namespace keyhole

#pragma once
// The size the game's window opens at: the stage's shape, as large as fits a share of the
// display's usable area. A pure function, so the rule is tested without a display.

namespace keyhole {

struct WindowSize {
  int w = 0;
  int h = 0;
};

// The share of the usable area (both axes) that the window may take.
inline constexpr double kWindowShareOfDisplay = 0.85;

// The largest size of the stage's shape (stageW x stageH) that fits the share above of the usable
// area (usableW x usableH), never smaller than the stage itself unless the usable area is; then
// the largest that fits the usable area whole. An unknown area (zero or less) gives the stage size.
WindowSize fittedWindowSize(int usableW, int usableH, int stageW, int stageH);

}  // namespace keyhole

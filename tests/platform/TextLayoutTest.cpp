/*
 * Runs a table of texts through layoutText with a made-up measuring function, so the expected line
 * breaks and sizes follow from arithmetic and no font is needed. Each row gives a text, its wanted
 * and least pixel sizes and the wrap width, then the lines and size that must come out.
 */
#include <gtest/gtest.h>

#include "platform/render/TextLayout.h"

namespace keyhole {
namespace {

// Every letter (and space) as wide as the pixel size: easy sums.
int monospace(const std::string& s, int px) { return static_cast<int>(s.size()) * px; }

struct LayoutCase {
  const char* name;
  const char* text;
  int px, least, wrap;
  const char* lines;
  int drawnAt;
};

// "Pumpkin" is 7 letters: at 9 pixels it takes 63, at 8 it takes 56 and fits in 60. "two three"
// takes exactly 90 of 90 and stays on one line.
const LayoutCase kCases[] = {
    {"FitsAsItIs", "Clue (keypad)", 10, 8, 200, "Clue (keypad)", 10},
    {"BreaksBetweenWordsOnly", "a bb ccc dddd", 10, 10, 60, "a bb\nccc\ndddd", 10},
    {"AWordTooWideShrinksTheText", "Pumpkin 4", 10, 6, 60, "Pumpkin\n4", 8},
    {"NeverBelowTheLeastSizeAndTheWordStaysWhole", "Hammer", 10, 8, 30, "Hammer", 8},
    {"ALongWordAmongShortOnesStandsAlone", "a Hammer b", 10, 10, 40, "a\nHammer\nb", 10},
    {"NewlinesStillBreak", "one\ntwo three", 10, 10, 90, "one\ntwo three", 10},
    {"NoBoxNoWrapping", "Clue (keypad)", 10, 8, 0, "Clue (keypad)", 10},
};

class TextLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutCases, BreaksBetweenWordsAndShrinksForAWordThatDoesNotFit) {
  const LayoutCase& c = GetParam();
  const TextLines out = layoutText(c.text, c.px, c.least, c.wrap, monospace);
  EXPECT_EQ(out.text, c.lines);
  EXPECT_EQ(out.pixelSize, c.drawnAt);
}

// The row names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Table, TextLayoutCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keyhole

// Report lines from outside text: one line, no raw control or non-UTF-8 bytes, well-formed UTF-8
// as it is; long input cut with a mark, never inside a UTF-8 sequence.

#include <gtest/gtest.h>

#include "platform/core/OneLine.h"
#include "platform/core/Utf8.h"

namespace keyhole {
namespace {

TEST(OneLine, EscapesControlsAndBytesThatAreNotUtf8AndKeepsTheRest) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"plain", "tap S3", "tap S3"},
      {"line breaks and tabs", "a\nb\r\tc", "a\\nb\\r\\tc"},
      {"C0 and DEL", std::string("\x01\x1b[31m\x7f", 7), "\\x01\\x1b[31m\\x7f"},
      {"a NUL", std::string("a\0b", 3), "a\\x00b"},
      {"well-formed UTF-8", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x94\x91", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x94\x91"},
      {"a Latin-1 byte", "caf\xe9", "caf\\xe9"},
      {"a stray continuation byte", "\x9b[2J", "\\x9b[2J"},
      {"a sequence cut short", "\xe2\x82", "\\xe2\\x82"},
      {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"a C1 control in UTF-8",
       "\xc2\x9b"
       "2J",
       "\\u009b2J"},
      {"the first letter past the C1 block", "\xc2\xa0", "\xc2\xa0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(oneLine(c.in), c.out) << c.what;
    EXPECT_EQ(utf8::firstInvalid(oneLine(c.in)), std::string_view::npos) << c.what;
  }
}

TEST(OneLine, LongInputIsCutWithAMarkOnAWholeLetter) {
  EXPECT_EQ(cutInput("short"), "short");
  EXPECT_EQ(cutInput(std::string(kShownInputBytes, 'a')), std::string(kShownInputBytes, 'a'));
  EXPECT_EQ(cutInput(std::string(900 * 1024, 'a')), std::string(kShownInputBytes, 'a') + "...[cut: 921600 bytes]");
  // Two-byte letters: the cut falls before the one that would cross the limit.
  std::string greek;
  for (int i = 0; i < 200; ++i) greek += "\xce\xb1";
  const std::string cut = cutInput("x" + greek, 10);
  EXPECT_EQ(cut, "x\xce\xb1\xce\xb1\xce\xb1\xce\xb1...[cut: 401 bytes]");
  EXPECT_EQ(quotedInput(std::string(300, 'b'), 4), "\"bbbb...[cut: 300 bytes]\"");
  // Bad bytes count as one each, so a cut through them still ends.
  EXPECT_EQ(cutInput(std::string(20, '\xff'), 3), "\xff\xff\xff...[cut: 20 bytes]");
}

TEST(Utf8, LengthCountsLetters) {
  EXPECT_EQ(utf8::length(""), 0u);
  EXPECT_EQ(utf8::length("Next"), 4u);
  EXPECT_EQ(utf8::length("\xce\x95\xce\xbb\xce\xbb\xce\xb7\xce\xbd\xce\xb9\xce\xba\xce\xac"), 8u);  // Ellinika
  EXPECT_EQ(utf8::length("\xf0\x9f\x94\x91!"), 2u);
}

}  // namespace
}  // namespace keyhole

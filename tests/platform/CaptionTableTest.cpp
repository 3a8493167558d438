// The caption table: a good table gives each caption its texts in language order and installs them
// on a caption clip; a bad one is refused with the reason.

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "platform/display/Clip.h"
#include "platform/text/CaptionTable.h"
#include "platform/timeline/ClassRegistry.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole {
namespace {

// The caption lists de before en while the languages list en first, so a parser that kept the
// caption's own order would be caught. The "_about" entry must be accepted and ignored.
constexpr const char* kTable = R"({
  "_about": "two languages",
  "languages": [{"code": "en", "name": "English"}, {"code": "de", "name": "Deutsch"}],
  "captions": {"shell": {"Title": {"de": "Weiter", "en": "Next"}}}
})";

TEST(CaptionTable, GivesTextsInLanguageOrderAndInstallsThemOnACaption) {
  std::string why;
  auto table = CaptionTable::parse(kTable, &why);
  ASSERT_TRUE(table) << why;
  ASSERT_EQ(table->languages().size(), 2u);
  EXPECT_EQ(table->languages()[1].name, "Deutsch");
  const auto* texts = table->texts("shell", "Title");
  ASSERT_NE(texts, nullptr);
  // Index 0 is en and index 1 is de, following the languages list, so the texts come out as Next,
  // Weiter.
  EXPECT_EQ(*texts, (std::vector<std::string>{"Next", "Weiter"}));
  EXPECT_EQ(table->texts("shell", "Other"), nullptr);
  EXPECT_EQ(table->texts("level1", "Title"), nullptr);

  // Two frames, one for each language, with a caption of their own on each, so it can be seen
  // whether the table replaced both.
  const char* scene = R"({"stage": {"width": 800, "height": 480, "fps": 24}, "root": "Title",
    "symbols": {"Title": {"frames": 2, "look": {"kind": "box", "w": 100, "h": 30, "caption": "old",
                                                "frameCaptions": {"2": "old 2"}}}}})";
  ClassRegistry classes;
  auto library = SymbolLibrary::load(scene, "scene.json", classes);
  auto clip = std::dynamic_pointer_cast<Clip>(library->createRoot());
  ASSERT_TRUE(clip);
  // Kept to compare identity: a refused applyTo must leave the very same Look in place, and an
  // accepted one must give the clip another instead of editing this one.
  const Look* before = clip->look().get();
  EXPECT_FALSE(table->applyTo(*clip, "level1")) << "not in that section: the scene's texts stay";
  EXPECT_EQ(clip->look().get(), before);
  ASSERT_TRUE(table->applyTo(*clip, "shell"));
  // Frame n shows the text of language n: frame 1 gives Next, and after the jump frame 2 gives
  // Weiter.
  EXPECT_EQ(clip->captionNow(), "Next");
  clip->gotoAndStop(2);
  EXPECT_EQ(clip->captionNow(), "Weiter");
  EXPECT_EQ(before->captionAt(2), "old 2") << "the symbol's own look is untouched";
}

TEST(CaptionTable, RefusesATableThatLeavesACaptionWithoutAText) {
  struct Case {
    const char* table;
    const char* reason;
  };
  // Each reason is a fragment of the expected message. Offsets count bytes from 0 over the whole
  // table: in the short samples the opening brace is 0 and the first byte of the value is 7. The
  // NUL case counts within the decoded caption instead, so N and e are bytes 0 and 1 and the NUL
  // is byte 2.
  const Case cases[] = {
      {"[]", "not a JSON object"},
      {R"({"languages": [], "captions": {}})", "no \"languages\""},
      {R"({"languages": [{"code": "en", "name": "English"}, {"code": "en", "name": "E"}], "captions": {}})",
       "listed twice"},
      {R"({"languages": [{"code": "en"}], "captions": {}})", "\"code\" and a \"name\""},
      {R"({"languages": [{"code": "en", "name": "English"}, {"code": "de", "name": "Deutsch"}],
           "captions": {"shell": {"Title": {"en": "Next"}}}})",
       "shell.Title has no text in de"},
      {R"({"languages": [{"code": "en", "name": "English"}], "captions": {"shell": {"Title": {"en": "Next", "xx": "?"}}}})",
       "unknown language \"xx\""},
      {R"({"languages": [{"code": "en", "name": "English"}], "captions": {"shell": {"Title": {"en": ""}}}})",
       "shell.Title.en is not a text"},
      {"{\"languages\": [{\"code\": \"en\", \"name\": \"Engl\xffish\"}]}", "byte offset 43: 0xff is not valid UTF-8"},
      {"{\"a\": \"\xc3\"}", "byte offset 7: 0xc3 is not valid UTF-8"},          // cut short
      {"{\"a\": \"\xc0\xaf\"}", "byte offset 7: 0xc0 is not valid UTF-8"},      // overlong
      {"{\"a\": \"\xed\xa0\x80\"}", "byte offset 7: 0xed is not valid UTF-8"},  // a surrogate
      {R"({"languages": [}, "captions": {}})", "byte offset 15: not JSON: syntax error while parsing value"},
      {R"({"languages": [{"code": "en", "name": "English"}], "captions": {"shell": {"Title": {"en": "Ne\u0000xt"}}}})",
       "shell.Title.en holds a NUL at byte 2 of its text"},
      {R"({"languages": [{"code": "en", "name": "Eng\u0000lish"}], "captions": {}})",
       "the name of language \"en\" holds a NUL"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a reason left by the previous table cannot satisfy this one.
    std::string why;
    EXPECT_FALSE(CaptionTable::parse(c.table, &why)) << c.table;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

// The cap is on letters, not bytes: 400 letters of any script pass, one more is refused.
TEST(CaptionTable, ACaptionMayHoldUpToItsCapInLetters) {
  // The caption is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
  auto table = [](const std::string& caption) {
    return R"({"languages": [{"code": "en", "name": "English"}], "captions": {"shell": {"Next": {"en": ")" + caption +
           R"("}}}})";
  };
  std::string greek;
  // At the cap of 400 letters this makes 800 bytes, so a limit applied to bytes would wrongly
  // refuse it. The extra "a" below makes 401 letters.
  for (std::size_t i = 0; i < CaptionTable::kMaxLetters; ++i) greek += "\xce\xb1";  // alpha, two bytes each
  std::string why;
  EXPECT_TRUE(CaptionTable::parse(table(greek), &why)) << why;
  EXPECT_FALSE(CaptionTable::parse(table(greek + "a"), &why));
  EXPECT_NE(why.find("shell.Next.en has 401 letters, more than the 400 a caption may hold"), std::string::npos) << why;
  EXPECT_FALSE(CaptionTable::parse(table(std::string(100000, 'N')), &why));
  // The message gives the full count, so counting must not stop at the first letter over the cap.
  EXPECT_NE(why.find("has 100000 letters"), std::string::npos) << why;
}

// The shipped table with one byte that is not UTF-8 in a caption is refused with that byte's
// offset, the reason the build check and the run-time log then give.
TEST(CaptionTable, OneBadByteInTheShippedTableIsNamedByItsOffset) {
  // Read in binary and through istreambuf_iterator, which skips no whitespace, so positions in the
  // string are the file's own byte offsets.
  std::ifstream in(std::string(KEYHOLE_SOURCE_DIR) + "/assets/languages.json", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  // The untouched table has to parse first; only then does the later refusal come from the one
  // changed byte.
  ASSERT_TRUE(CaptionTable::parse(text, &why)) << why;
  // Skips the opening quote and the N, so the e is overwritten. 0x80 can only continue a UTF-8
  // sequence, and after a plain N there is none to continue. One byte replaces one byte, so no
  // other offset moves.
  const std::size_t at = text.find("\"Next\"") + 2;
  text[at] = '\x80';
  EXPECT_FALSE(CaptionTable::parse(text, &why));
  // Compares the whole message, not a fragment, so its prefix and wording are fixed here as well.
  EXPECT_EQ(why, "caption table: byte offset " + std::to_string(at) + ": 0x80 is not valid UTF-8");
}

}  // namespace
}  // namespace keyhole

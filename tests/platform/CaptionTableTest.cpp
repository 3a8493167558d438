// The caption table: a good table gives each caption its texts in language order and installs them
// on a caption clip; a bad one is refused with the reason.

#include <gtest/gtest.h>

#include "platform/display/Clip.h"
#include "platform/text/CaptionTable.h"
#include "platform/timeline/ClassRegistry.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole {
namespace {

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
  EXPECT_EQ(*texts, (std::vector<std::string>{"Next", "Weiter"}));
  EXPECT_EQ(table->texts("shell", "Other"), nullptr);
  EXPECT_EQ(table->texts("level1", "Title"), nullptr);

  const char* scene = R"({"stage": {"width": 800, "height": 480, "fps": 24}, "root": "Title",
    "symbols": {"Title": {"frames": 2, "look": {"kind": "box", "w": 100, "h": 30, "caption": "old",
                                                "frameCaptions": {"2": "old 2"}}}}})";
  ClassRegistry classes;
  auto library = SymbolLibrary::load(scene, "scene.json", classes);
  auto clip = std::dynamic_pointer_cast<Clip>(library->createRoot());
  ASSERT_TRUE(clip);
  const Look* before = clip->look().get();
  EXPECT_FALSE(table->applyTo(*clip, "level1")) << "not in that section: the scene's texts stay";
  EXPECT_EQ(clip->look().get(), before);
  ASSERT_TRUE(table->applyTo(*clip, "shell"));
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
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(CaptionTable::parse(c.table, &why)) << c.table;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace keyhole

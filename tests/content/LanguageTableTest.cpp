// The caption table: twenty languages named in their own language, every language caption of the
// shell and of every level with a text in each of them, and every text drawable by the font the
// renderer uses (no missing glyphs).

#include <gtest/gtest.h>
#include <set>

#include "ContentFixture.h"
#include "platform/render/TextMetrics.h"

namespace keyhole::contenttest {
namespace {

std::string missingList(TextMetrics& metrics, const std::string& text) {
  std::string list;
  for (char32_t c : metrics.missingGlyphs(text)) list += (list.empty() ? "" : " ") + codePointName(c);
  return list;
}

TEST(LanguageTable, TwentyLanguagesEachNamedOnceInItsOwnLanguage) {
  const auto& languages = shippedCaptions().languages();
  ASSERT_EQ(languages.size(), 20u) << "langvar runs from 1 to 20";
  std::set<std::string> names, codes;
  for (const auto& l : languages) {
    names.insert(l.name);
    codes.insert(l.code);
  }
  EXPECT_EQ(names.size(), 20u);
  EXPECT_EQ(codes.size(), 20u);
  EXPECT_EQ(languages[0].name, "English") << "language 1 is also what shows without a shell";

  // The language panel's buttons show the names, button N language N.
  const auto shell = readScene(shippedScenes().front().path);
  for (std::size_t n = 1; n <= languages.size(); ++n) {
    const auto& look = shell["symbols"]["LangButton" + std::to_string(n)]["look"];
    EXPECT_EQ(look.value("caption", ""), languages[n - 1].name) << "button " << n;
  }
}

TEST(LanguageTable, EveryLanguageCaptionOfTheShellAndEachLevelHasAllTwentyTexts) {
  const CaptionTable& table = shippedCaptions();
  int captions = 0;
  for (const SceneFile& scene : shippedScenes()) {
    SCOPED_TRACE(scene.path.string());
    const auto doc = readScene(scene.path);
    for (const auto& [symbol, def] : doc["symbols"].items()) {
      if (def.value("class", "") != "LanguageCaption") continue;
      ++captions;
      const auto* texts = table.texts(scene.name, symbol);
      ASSERT_NE(texts, nullptr) << symbol << " has no entry in assets/languages.json under \"" << scene.name << "\"";
      EXPECT_EQ(texts->size(), 20u) << symbol;
      EXPECT_GE(def.value("frames", 1), 20) << symbol << " needs a frame per language";
    }
  }
  EXPECT_GT(captions, 0);
  // And the table names no caption that no scene has (a renamed symbol would lose its texts).
  for (const auto& [section, symbols] : table.captions()) {
    for (const auto& [symbol, texts] : symbols) {
      bool found = false;
      for (const SceneFile& scene : shippedScenes()) {
        if (scene.name != section) continue;
        const auto doc = readScene(scene.path);
        found = doc["symbols"].contains(symbol) && doc["symbols"][symbol].value("class", "") == "LanguageCaption";
      }
      EXPECT_TRUE(found) << section << "." << symbol << " is in the table but is no LanguageCaption of that scene";
    }
  }
}

TEST(LanguageTable, EveryTextRendersWithTheShippedFont) {
  TextMetrics metrics;
  ASSERT_TRUE(metrics.ready()) << "no font: install fonts-dejavu-core";
  EXPECT_NE(metrics.fontPath().find("DejaVuSans"), std::string::npos) << metrics.fontPath();
  const CaptionTable& table = shippedCaptions();
  for (const auto& l : table.languages()) EXPECT_EQ(missingList(metrics, l.name), "") << l.name;
  for (const auto& [section, symbols] : table.captions()) {
    for (const auto& [symbol, texts] : symbols) {
      for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(missingList(metrics, texts[i]), "")
            << section << "." << symbol << " in " << table.languages()[i].code << ": " << texts[i];
      }
    }
  }
  // The check itself finds a letter the font lacks (a CJK character, a private-use one).
  EXPECT_EQ(missingList(metrics, "ok \xee\x80\x80"), "U+E000");
}

}  // namespace
}  // namespace keyhole::contenttest

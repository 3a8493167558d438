/*
 * Checks how scene sources with templates and includes are expanded into one plain scene document,
 * and how faults in them are worded. Good sources are expanded and compared as JSON, then given to
 * SymbolLibrary to show that the loader accepts the result. Bad sources sit in tables, one row per
 * fault, and a parameterised test expects a SceneError whose text starts with the row's message.
 * Template cases run from strings in memory; include cases need real files, which SourceFolder
 * writes to a temporary folder and removes afterwards.
 */
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>

#include "platform/timeline/SceneJson.h"
#include "platform/timeline/SceneSource.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole {
namespace {

using nlohmann::json;

// A scene source in a folder of its own: "main.json" and the files it includes.
class SourceFolder {
 public:
  // Keys are paths relative to the new folder and values are file contents. mkdtemp replaces the
  // XXXXXX in place, so it needs the string's own writable buffer, and pattern holds the real
  // folder name only after the call.
  explicit SourceFolder(const std::map<std::string, std::string>& files) {
    std::string pattern = (std::filesystem::temp_directory_path() / "keyhole-scene-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    for (const auto& [name, text] : files) {
      // Names may contain subfolders, such as "shared/chrome.json", and ofstream does not create
      // them.
      std::filesystem::create_directories((dir_ / name).parent_path());
      // The unnamed stream is closed at the end of this statement, so the text is on disk before a
      // test reads it.
      std::ofstream(dir_ / name) << text;
    }
  }
  ~SourceFolder() { std::filesystem::remove_all(dir_); }
  // An empty name gives the folder itself with a trailing separator, the prefix that the include
  // error test cuts off.
  std::string path(const std::string& name = "main.json") const { return (dir_ / name).string(); }

 private:
  std::filesystem::path dir_;
};

// Here "s.json" is only a label, with no such file behind it; it is the prefix of the messages
// expected below. The sources passed in contain no includes.
json expandText(const std::string& text) {
  return expandScene(parseSceneJson(text, "s.json"), "s.json", nullptr).document;
}

// Templates used by the good cases: a look with a caption and a size, and a hotspot that makes its
// own symbol and two placements (one through another template).
const char* kTemplates = R"("templates": {
  "box": { "args": { "caption": null, "w": 100 },
           "symbol": { "look": { "kind": "box", "w": "$w", "h": 40, "caption": "$caption" } } },
  "glow": { "args": { "name": null, "x": 0 },
            "placements": [ { "name": "$name", "symbol": "Glow", "x": "$x", "mouseEnabled": false } ],
            "symbols": { "Glow": { "frames": 6 } } },
  "spot": { "args": { "n": null, "view": null, "x": null },
            "symbols": { "Spot_${n}": { "use": "box", "caption": "spot ${n} costs $$${n}" } },
            "placements": [ { "use": "glow", "name": "zom${n}", "x": "$x" },
                            { "name": "zoom${n}", "symbol": "Spot_${n}", "span": "$view", "x": "$x" } ] } })";

TEST(SceneSource, TemplatesExpandIntoPlainSymbolsAndPlacements) {
  // kTemplates is a single "templates" member, not a whole object, so the braces are added around
  // it. In its args, null marks an argument the caller must give, and another value is the
  // default: w is 100 unless given, as Wide does with 300.
  json doc = expandText(std::string("{") + kTemplates + R"(, "symbols": {
      "Wide": { "use": "box", "caption": "wide", "w": 300 },
      "Game": { "frames": 3, "labels": { "main1": 2 }, "placements": [
        { "name": "first", "symbol": "Wide" },
        { "use": "spot", "n": 4, "view": "main1", "x": 12.5 },
        { "use": "spot", "n": 7, "view": "main1", "x": 30 } ] } }, "root": "Game" })");
  EXPECT_FALSE(doc.contains("templates"));
  EXPECT_EQ(doc["root"], "Game");
  EXPECT_EQ(doc["symbols"]["Wide"],
            json::parse(R"({ "look": { "kind": "box", "w": 300, "h": 40, "caption": "wide" } })"));
  // The source text is "$$${n}": $$ yields one dollar sign and ${n} yields 4, which together make
  // "$4".
  EXPECT_EQ(doc["symbols"]["Spot_4"]["look"]["caption"], "spot 4 costs $4");
  EXPECT_EQ(doc["symbols"]["Spot_4"]["look"]["w"], 100) << "the default";
  // Both uses of spot go through glow, so Glow is produced twice. Equal definitions merge into
  // one; the SymbolMadeTwiceDifferently case below covers unequal ones.
  EXPECT_EQ(doc["symbols"]["Glow"], json::parse(R"({ "frames": 6 })")) << "made twice, identically";
  const json& p = doc["symbols"]["Game"]["placements"];
  // One plain placement plus two from each of the two spot uses: 1 + 2 * 2 = 5, in source order.
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[0]["name"], "first");
  // A value that is just "$x" keeps the argument's type, so x is the number 12.5 and not a string.
  EXPECT_EQ(p[1], json::parse(R"({ "name": "zom4", "symbol": "Glow", "x": 12.5, "mouseEnabled": false })"));
  EXPECT_EQ(p[2], json::parse(R"({ "name": "zoom4", "symbol": "Spot_4", "span": "main1", "x": 12.5 })"));
  EXPECT_EQ(p[4]["name"], "zoom7");

  // What comes out is a scene the loader takes as it is.
  auto lib = SymbolLibrary::load(doc.dump(), "s.json", ClassRegistry());
  ASSERT_NE(lib->find("Game"), nullptr);
  // Placement 2 is zoom4, whose span "main1" is the label of frame 2.
  EXPECT_EQ(lib->find("Game")->placements[2].first, 2);
}

struct BadSource {
  // Becomes part of the test's name, so it must be unique in its table and hold only characters
  // that gtest allows there.
  const char* name;
  std::string symbols;  // the "symbols" object, after kTemplates
  // Only the start of the expected error; the real text may go on after it.
  const char* message;
};

const BadSource kBad[] = {
    {"UnknownTemplate", R"({ "A": { "use": "nope" } })", "s.json: symbol A: unknown template nope"},
    {"UnknownArgument", R"({ "A": { "use": "box", "caption": "c", "colour": "#ff0000" } })",
     "s.json: symbol A: template box has no argument colour"},
    {"MissingArgument", R"({ "A": { "use": "box" } })", "s.json: symbol A: template box needs argument caption"},
    {"PlacementsTemplateAsSymbol", R"({ "A": { "use": "glow", "name": "g" } })",
     "s.json: symbol A: template glow makes no symbol"},
    {"SymbolTemplateAsPlacement", R"({ "A": { "placements": [ { "use": "box", "caption": "c" } ] } })",
     "s.json: symbol A: placement #1: template box makes no placements"},
    {"SymbolMadeTwiceDifferently",
     R"({ "A": { "placements": [ { "use": "spot", "n": 1, "view": "v", "x": 1 } ] }, "Spot_1": { "frames": 2 } })",
     "s.json: symbol Spot_1 is defined twice"},
};

class SourceErrors : public ::testing::TestWithParam<BadSource> {};

TEST_P(SourceErrors, NameFileSymbolAndFault) {
  const BadSource& c = GetParam();
  std::string text = std::string("{") + kTemplates + R"(, "symbols": )" + c.symbols + R"(, "root": "A" })";
  try {
    // Must throw. FAIL() is reached only when the source was accepted, and an exception of another
    // type is not caught here, so gtest reports it as a failure.
    expandText(text);
    FAIL() << "accepted: " << c.symbols;
  } catch (const SceneError& e) {
    std::string what = e.what();
    // Cuts the error to the length of the expected text before comparing. A shorter error is
    // compared whole and fails, and the full text is printed either way.
    EXPECT_EQ(what.substr(0, std::string(c.message).size()), c.message) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SourceErrors, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadTemplate {
  const char* name;
  // The whole "templates" object, in place of kTemplates.
  std::string templates;
  const char* message;
};

// Faults in a template are found where it is defined, whether or not anything uses it.
const BadTemplate kBadTemplates[] = {
    {"TypoInBody", R"({ "t": { "args": { "w": 1 }, "symbol": { "look": { "w": "$width" } } } })",
     "s.json: template t: unknown argument $width"},
    {"TypoInsideText", R"({ "t": { "args": {}, "symbol": { "look": { "caption": "a ${b}" } } } })",
     "s.json: template t: unknown argument $b"},
    {"StrayDollar", R"({ "t": { "args": {}, "symbol": { "look": { "caption": "5 $" } } } })",
     "s.json: template t: a $ in \"5 $\" must start $name, ${name} or $$"},
    {"UnknownField", R"({ "t": { "args": {}, "symbol": {}, "placement": [] } })",
     "s.json: template t: unknown field placement"},
    {"MakesNothing", R"({ "t": { "args": {} } })", "s.json: template t makes nothing"},
    {"UsesItself", R"({ "t": { "args": {}, "placements": [ { "use": "u" } ] },
                        "u": { "args": {}, "placements": [ { "use": "t" } ] } })",
     "s.json: template u (in template t (in symbol A)): placement #1: template t uses itself (t -> u -> t)"},
};

class TemplateErrors : public ::testing::TestWithParam<BadTemplate> {};

TEST_P(TemplateErrors, AreFoundWhereDefined) {
  const BadTemplate& c = GetParam();
  // Symbol A uses t in every case, yet the messages for faults in a body or its fields name only
  // the template. UsesItself is the exception: it is followed from A into t, then u, then back to
  // t, and its message spells out that path.
  std::string text = R"({ "templates": )" + c.templates +
                     R"(, "symbols": { "A": { "placements": [ { "use": "t" } ] } }, "root": "A" })";
  try {
    expandText(text);
    FAIL() << "accepted: " << c.templates;
  } catch (const SceneError& e) {
    std::string what = e.what();
    EXPECT_EQ(what.substr(0, std::string(c.message).size()), c.message) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TemplateErrors, ::testing::ValuesIn(kBadTemplates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SceneSource, TemplatesThatMultiplyAreStopped) {
  // Eight templates each using the next ten times would write 10^8 placements.
  std::string templates;
  // Templates t0 to t6 hold ten uses of the next one, and t7 holds ten plain placements. So t7
  // makes 10, t6 makes 100, and so on up to t0, which A uses once.
  for (int t = 0; t < 8; ++t) {
    std::string body;
    for (int w = 0; w < 10; ++w)
      body += std::string(w ? ", " : "") +
              (t == 7 ? R"({ "name": "p", "symbol": "B" })" : R"({ "use": "t)" + std::to_string(t + 1) + R"(" })");
    templates += std::string(t ? ", " : "") + R"("t)" + std::to_string(t) + R"(": { "placements": [ )" + body + " ] }";
  }
  std::string text = R"({ "templates": { )" + templates +
                     R"( }, "symbols": { "A": { "placements": [ { "use": "t0" } ] }, "B": {} }, "root": "A" })";
  try {
    expandText(text);
    FAIL() << "accepted";
  } catch (const SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("s.json: "), std::string::npos) << e.what();
    // Looks for the wording and not the number, so the limit can change without touching this
    // test.
    EXPECT_NE(std::string(e.what()).find("more than"), std::string::npos) << e.what();
  }
}

TEST(SceneSource, IncludesJoinTheirTemplatesAndSymbolsAndNameTheirFiles) {
  SourceFolder folder({
      {"main.json", R"({ "include": ["shared/chrome.json"], "symbols": {
                       "Game": { "placements": [ { "use": "button", "name": "ok" } ] } }, "root": "Game" })"},
      {"shared/chrome.json", R"({ "include": ["looks.json"], "templates": {
                       "button": { "args": { "name": null }, "placements": [ { "name": "$name", "symbol": "Button" } ] } } })"},
      {"shared/looks.json", R"({ "symbols": { "Button": { "look": { "kind": "box", "caption": "ok" } } } })"},
  });
  // The include "looks.json" is written in shared/chrome.json and found beside it, so include
  // paths are relative to the file that names them, not to main.json.
  ExpandedScene scene = expandSceneFile(folder.path());
  EXPECT_EQ(scene.document["symbols"]["Game"]["placements"][0]["symbol"], "Button");
  EXPECT_EQ(scene.document["symbols"]["Button"]["look"]["caption"], "ok");
  // Lists the included files in the order they are reached, nested ones too, but not main.json
  // itself.
  EXPECT_EQ(scene.included,
            (std::vector<std::string>{folder.path("shared/chrome.json"), folder.path("shared/looks.json")}));
  // Button is defined only in looks.json, so finding it shows that loadFile follows includes as
  // well.
  auto lib = SymbolLibrary::loadFile(folder.path(), ClassRegistry());
  EXPECT_NE(lib->find("Button"), nullptr);
}

struct BadInclude {
  const char* name;
  std::map<std::string, std::string> files;
  const char* message;  // after the folder
};

// The file named is the one holding the faulty text: for Missing and Cycle, the one with the
// include line. SymbolInTwoFiles is refused although both definitions of B are equal, unlike
// symbols that templates repeat. Its message stops at "(also in " because a path in the temporary
// folder would follow.
const BadInclude kBadIncludes[] = {
    {"Missing",
     {{"main.json", R"({ "include": ["chrome.json"], "symbols": {}, "root": "A" })"}},
     "main.json: include chrome.json cannot be read"},
    {"Cycle",
     {{"main.json", R"({ "include": ["a.json"], "symbols": {} })"}, {"a.json", R"({ "include": ["main.json"] })"}},
     "a.json: include main.json includes itself"},
    {"SymbolInTwoFiles",
     {{"main.json", R"({ "include": ["a.json"], "symbols": { "B": {} } })"},
      {"a.json", R"({ "symbols": { "B": {} } })"}},
     "main.json: symbol B is defined twice (also in "},
    {"RootInAnInclude",
     {{"main.json", R"({ "include": ["a.json"], "symbols": {} })"}, {"a.json", R"({ "root": "B" })"}},
     "a.json: an included file: unknown field root"},
    {"BadJsonInAnInclude",
     {{"main.json", R"({ "include": ["a.json"], "symbols": {} })"}, {"a.json", R"({ "symbols": { )"}},
     "a.json: bad JSON"},
};

class IncludeErrors : public ::testing::TestWithParam<BadInclude> {};

TEST_P(IncludeErrors, NameTheFileAtFault) {
  const BadInclude& c = GetParam();
  SourceFolder folder(c.files);
  try {
    expandSceneFile(folder.path());
    FAIL() << "accepted";
  } catch (const SceneError& e) {
    std::string what = e.what();
    std::string dir = folder.path("");
    // The folder name differs on each run, so it is checked and cut off separately. This has to be
    // an ASSERT: substr below throws if the text is shorter than dir.
    ASSERT_EQ(what.substr(0, dir.size()), dir) << what;
    EXPECT_EQ(what.substr(dir.size(), std::string(c.message).size()), c.message) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, IncludeErrors, ::testing::ValuesIn(kBadIncludes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keyhole

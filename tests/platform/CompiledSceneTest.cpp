// The compiled scene a package embeds: it reads back as the very library the text gives, and
// damaged bytes are refused with a message naming the file, never trusted.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/timeline/CompiledScene.h"
#include "platform/timeline/SceneJson.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole {
namespace {

using nlohmann::json;

// Every field a symbol, a placement and a look can carry, each away from its default.
const char* kScene = R"({
  "stage": { "width": 640, "height": 360, "fps": 30 },
  "root": "Root",
  "symbols": {
    "Root": { "class": "Board", "frames": 3, "labels": { "start": 1, "end": 3 },
      "placements": [
        { "name": "a", "symbol": "Tile", "span": [2, "end"], "x": 1.5, "y": -2, "scaleX": 0.5, "scaleY": 2,
          "rotation": 90, "alpha": 0.25, "visible": false, "mouseEnabled": false, "mouseChildren": true,
          "button": true,
          "params": { "n": -3, "big": 18446744073709551615, "f": 0.5, "s": "x", "none": null,
                      "l": [1, [true, false]], "o": { "k": "v" } } },
        { "symbol": "Name", "span": "start" },
        { "name": "b", "symbol": "Tile", "buttonMode": false },
        { "name": "w", "symbol": "Wall" },
        { "name": "p", "symbol": "Pic" }
      ] },
    "Tile": { "frames": 2, "look": { "kind": "glyph", "x": -20, "y": -15, "w": 40, "h": 30, "fill": "#102030",
      "outline": "#ffffff", "fillAlpha": 0.5, "caption": "key", "fontSize": 12, "textColor": "#eeeeee",
      "textFill": "#000000", "align": "left", "glyph": "1F511", "glyphSize": 24, "glyphX": 2, "glyphY": -3,
      "frameGlyphs": { "2": "1F6AA FE0F" }, "frameCaptions": { "2": "door" }, "frameFills": { "2": "#ff0000" } } },
    "Name": { "look": { "kind": "text", "caption": "hello", "align": "right" } },
    "Wall": { "look": { "kind": "room", "w": 800, "h": 400, "fill": "#303030", "floorY": 300 } },
    "Pic": { "look": { "kind": "picture", "picture": "pics/a.png", "w": 10, "h": 10 } }
  }
})";

// Board is the one class kScene names, so this registry is enough to load it. Without an argument
// the check is empty.
ClassRegistry boardClass(ClassRegistry::ParamCheck check = {}) {
  ClassRegistry classes;
  classes.add<Clip>("Board", std::move(check));
  return classes;
}

// Runs the text through parsing, checking and compiling with no class registry on the way, so a
// class nobody registered does not stop the compile; it comes out when the bytes are loaded.
std::string compiled(const std::string& text = kScene) {
  return compileScene(*SymbolLibrary::check(parseSceneJson(text, "test.json"), "test.json"));
}

// The symbol names are listed by hand: a symbol added to kScene is compared only once it is added
// here too. The ASSERT lines leave this helper alone, so after a failure the calling test still
// goes on.
void expectSameLibrary(const SymbolLibrary& want, const SymbolLibrary& got) {
  EXPECT_EQ(want.rootSymbol(), got.rootSymbol());
  EXPECT_EQ(want.stage().width, got.stage().width);
  EXPECT_EQ(want.stage().height, got.stage().height);
  EXPECT_EQ(want.stage().fps, got.stage().fps);
  for (const char* name : {"Root", "Tile", "Name", "Wall", "Pic"}) {
    SCOPED_TRACE(name);
    const SymbolDef* a = want.find(name);
    const SymbolDef* b = got.find(name);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name, b->name);
    EXPECT_EQ(a->className, b->className);
    EXPECT_EQ(a->frames, b->frames);
    EXPECT_EQ(a->labels, b->labels);
    EXPECT_EQ(a->placements, b->placements);
    // Root has no look while the other four do. Both sides must agree before the look is
    // dereferenced, or a lost look would be a null read instead of a failed test.
    ASSERT_EQ(a->look == nullptr, b->look == nullptr);
    if (a->look) {
      EXPECT_TRUE(*a->look == *b->look);
    }
  }
}

TEST(CompiledScene, ReadsBackAsTheLibraryTheTextGives) {
  auto text = SymbolLibrary::load(kScene, "test.json", boardClass());
  const std::string bytes = compiled();
  // Shows that the second load really starts from the compiled form, since load takes plain text
  // as well.
  ASSERT_TRUE(isCompiledScene(bytes));
  auto back = SymbolLibrary::load(bytes, "test.json", boardClass());
  expectSameLibrary(*text, *back);
  // The params keep their kinds: a negative, an unsigned past int64 and a fraction.
  const json& params = back->find("Root")->placements[0].params;
  EXPECT_TRUE(params["n"].is_number_integer());
  // This is 2^64 - 1, the largest unsigned 64-bit value. Kept as a double it would round up to
  // 2^64, and as a signed integer it would not fit.
  EXPECT_EQ(params["big"].get<std::uint64_t>(), 18446744073709551615u);
  EXPECT_TRUE(params["f"].is_number_float());
  // And what it builds is the same: the root's class, the first frame's children.
  auto root = std::dynamic_pointer_cast<Clip>(back->createRoot());
  ASSERT_TRUE(root);
  // Root has five placements, but "a" spans frame 2 to the end, so frame 1 holds the other four.
  EXPECT_EQ(root->numChildren(), 4);
}

TEST(CompiledScene, APackageBuiltWithTheOlderCompactFormStillLoads) {
  auto text = SymbolLibrary::load(kScene, "test.json", boardClass());
  // The compact form goes in through the same load call as the text and must give an equal
  // library.
  auto old = SymbolLibrary::load(toCompactScene(parseSceneJson(kScene, "test.json")), "test.json", boardClass());
  expectSameLibrary(*text, *old);
}

// What the build could not check (it has no classes) is checked when the package reads it.
TEST(CompiledScene, ThePackagesClassesAndTheirParamChecksStillApply) {
  const std::string bytes = compiled();
  try {
    SymbolLibrary::load(bytes, "test.json", ClassRegistry());
    // Records the failure without leaving the test, so the params half below still runs.
    ADD_FAILURE() << "loaded without the Board class";
  } catch (const SceneError& e) {
    EXPECT_STREQ(e.what(), "test.json: symbol Root: class Board is not registered");
  }
  // Returns one string per fault, and an empty list accepts the params. A missing "n" counts as 0
  // and passes.
  auto noNegatives = [](const json& params) {
    std::vector<std::string> faults;
    if (params.value("n", 0) < 0) faults.push_back("n: must not be negative");
    return faults;
  };
  // The params sit on the placement in R while the class sits on the placed symbol T, so the error
  // has to name R, the placement t and the class Tile together.
  const std::string placesATile = compiled(R"({ "root": "R", "symbols": {
    "R": { "placements": [ { "name": "t", "symbol": "T", "params": { "n": -1 } } ] },
    "T": { "class": "Tile" } } })");
  ClassRegistry classes;
  classes.add<Clip>("Tile", noNegatives);
  try {
    SymbolLibrary::load(placesATile, "test.json", classes);
    ADD_FAILURE() << "params the class refuses were loaded";
  } catch (const SceneError& e) {
    EXPECT_STREQ(e.what(), "test.json: symbol R: placement t (Tile): params: n: must not be negative");
  }
}

// Any cut and any changed byte is refused with the file's name, or reads back (a changed number),
// never a crash or another exception.
TEST(CompiledScene, DamagedBytesAreRefusedWithTheFilesName) {
  const std::string bytes = compiled();
  // Only SceneError is caught here; another exception type would escape and fail the test.
  // Searching backwards from position 0 can match only at the very start, which makes rfind a
  // prefix test.
  auto loadsOrNamesTheFile = [](const std::string& damaged) {
    try {
      SymbolLibrary::load(damaged, "test.json", boardClass());
      return true;
    } catch (const SceneError& e) {
      return std::string(e.what()).rfind("test.json: ", 0) == 0;
    }
  };
  // Cuts run from 17 bytes up to one byte short of the whole. Unlike a changed byte, a cut has to
  // throw each time.
  for (std::size_t cut = 17; cut < bytes.size(); ++cut) {
    const std::string shorter = bytes.substr(0, cut);
    EXPECT_THROW(SymbolLibrary::load(shorter, "test.json", boardClass()), SceneError) << "cut at " << cut;
  }
  // Adds one real zero byte: the char overload is needed, because the string literal "\0" would
  // count as empty and append nothing.
  EXPECT_THROW(SymbolLibrary::load(bytes + '\0', "test.json", boardClass()), SceneError);
  for (std::size_t at = 17; at < bytes.size(); ++at) {
    // Flips the lowest bit, the highest bit and then all eight: 0x41 becomes 0x40, 0xC1 and 0xBE.
    // Each try starts from a fresh copy, so one byte is damaged at a time.
    for (unsigned char flip : {0x01, 0x80, 0xff}) {
      std::string changed = bytes;
      changed[at] = static_cast<char>(static_cast<unsigned char>(changed[at]) ^ flip);
      EXPECT_TRUE(loadsOrNamesTheFile(changed)) << "byte " << at << " ^ " << int(flip);
    }
  }
}

}  // namespace
}  // namespace keyhole

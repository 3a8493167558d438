/*
 * Loads small JSON scenes and checks both outcomes: a faulty scene must throw a SceneError that
 * names the file, the place and the fault, and a good one must give the expected placements,
 * instances and looks. The faulty scenes sit in a table that one parameterised test runs row by
 * row, and two helpers write much of the JSON so that a row shows little beyond its fault. For
 * good scenes, a ClassRegistry ties class names in the JSON to the small Clip classes defined
 * here. Their onCreated calls append to one shared list, which has to be cleared before a root is
 * built.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole {
namespace {

// "A" wraps one symbol body; "B" is a valid second symbol to place.
std::string scene(const std::string& body, const std::string& root = R"("root": "A")") {
  // The body is pasted in as the value of "A", so it must be a complete JSON value, though not
  // always an object ("7" is one of the cases). The root argument is the whole member, key
  // included, so a case can name a different root.
  return R"({ "symbols": { "A": )" + body + R"(, "B": { "frames": 2 } }, )" + root + " }";
}

// `levels` symbols S0..S<levels-1>, each placing the next `ways` times: a small file that would build
// ways^levels instances.
std::string fanOut(int levels, int ways) {
  // fanOut(3, 2) gives S0 placing S1 twice, S1 placing S2 twice and S2 placing nothing: 1 + 2 + 4
  // = 7 instances from three symbols.
  std::string symbols;
  for (int l = 0; l < levels; ++l) {
    std::string placements;
    // The test on l + 1 leaves the last symbol without placements, since the next one does not
    // exist. The names p0, p1 and so on keep siblings distinct, because one name placed twice on a
    // frame is refused.
    for (int w = 0; l + 1 < levels && w < ways; ++w)
      placements += std::string(w ? ", " : "") + R"({ "name": "p)" + std::to_string(w) + R"(", "symbol": "S)" +
                    std::to_string(l + 1) + R"(" })";
    // The comma goes before each entry except the first, as JSON allows none after the last.
    symbols +=
        std::string(l ? ", " : "") + R"("S)" + std::to_string(l) + R"(": { "placements": [ )" + placements + " ] }";
  }
  return R"({ "symbols": { )" + symbols + R"( }, "root": "S0" })";
}

// One faulty scene and the error it must give.
struct BadScene {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  std::string json;
  const char* message;  // the whole message, or its start where the reader adds a position
};

// Each row should hold one fault, as loading stops at the first error it throws. Some numbers need
// working out. The glyph "A" is hex for 10, a control character, not the letter. In fanOut(9, 10)
// a symbol's total is 1 for S8, 11 for S7, and so on to 11111 for S4 and 111111 for S3, the first
// above 100000. In fanOut(40, 1), S39 nests nothing, S7 nests 32 deep, which is allowed, and S6
// nests 33.
const BadScene kBad[] = {
    {"BadJson", R"({ "symbols": { "A": { "frames": 2, } } })", "test.json: bad JSON: parse error at line 1, column"},
    {"NumberTooLarge", R"({ "symbols": { "A": { "frames": 8E888888 } }, "root": "A" })",
     "test.json: bad JSON: number overflow parsing '8E888888'"},
    {"NotAnObject", "[1, 2]", "test.json: the file must hold one JSON object"},
    {"StageTooWide",
     R"({ "stage": { "width": 1e308, "height": 480, "fps": 24 }, "symbols": { "A": {} }, "root": "A" })",
     "test.json: stage: width and height must be from 1 to 8192"},
    {"StageWithoutFrames",
     R"({ "stage": { "width": 800, "height": 480, "fps": 0 }, "symbols": { "A": {} }, "root": "A" })",
     "test.json: stage: fps must be from 1 to 240"},
    {"MissingSymbols", R"({ "root": "A" })", "test.json: missing symbols"},
    {"MissingRoot", R"({ "symbols": { "A": {} } })", "test.json: missing root"},
    {"UnknownRoot", scene("{}", R"("root": "Nope")"), "test.json: root symbol Nope is not defined"},
    {"UnknownPlacedSymbol", scene(R"({ "placements": [ { "name": "m1", "symbol": "Nope" } ] })"),
     "test.json: symbol A: placement m1 uses unknown symbol Nope"},
    {"UnknownClass", scene(R"({ "class": "WheelLock" })"), "test.json: symbol A: class WheelLock is not registered"},
    {"TwoLabelsOnOneFrame", scene(R"({ "frames": 3, "labels": { "a": 2, "b": 2 } })"),
     "test.json: symbol A: frame 2 carries two labels (a, b)"},
    {"OneLabelTwice", scene(R"({ "frames": 3, "labels": { "a": 1, "a": 2 } })"),
     "test.json: symbol A: label a is given twice"},
    {"LabelOutsideFrames", scene(R"({ "frames": 3, "labels": { "end": 9 } })"),
     "test.json: symbol A: label end is on frame 9, outside frames 1-3"},
    {"SpanOutsideFrames",
     scene(R"({ "frames": 3, "placements": [ { "name": "m1", "symbol": "B", "span": [2, 5] } ] })"),
     "test.json: symbol A: placement m1: span [2, 5] is outside frames 1-3"},
    {"SpanBackwards", scene(R"({ "frames": 3, "placements": [ { "name": "m1", "symbol": "B", "span": [3, 2] } ] })"),
     "test.json: symbol A: placement m1: span first 3 is after last 2"},
    {"SpanNotAPair", scene(R"({ "placements": [ { "name": "m1", "symbol": "B", "span": [1] } ] })"),
     "test.json: symbol A: placement m1: span must be [first, last]"},
    {"DuplicateNameOnOneFrame", scene(R"({ "frames": 4, "placements": [ { "name": "m1", "symbol": "B", "span": [1, 2] },
                                             { "name": "m1", "symbol": "B", "span": [2, 4] } ] })"),
     "test.json: symbol A: instance name m1 is placed twice on frame 2"},
    {"PlacesItself", scene(R"({ "placements": [ { "name": "me", "symbol": "A" } ] })"),
     "test.json: symbol A: places itself (A -> A)"},
    {"PlacesItselfThroughAnother",
     R"({ "symbols": { "A": { "placements": [ { "symbol": "C" } ] },
                       "C": { "placements": [ { "symbol": "A" } ] } }, "root": "A" })",
     "test.json: symbol A: places itself (A -> C -> A)"},
    {"NumberAsString", scene(R"({ "placements": [ { "name": "m1", "symbol": "B", "x": "10" } ] })"),
     "test.json: symbol A: placement m1: x must be a number"},
    {"FlagAsNumber", scene(R"({ "placements": [ { "name": "m1", "symbol": "B", "visible": 0 } ] })"),
     "test.json: symbol A: placement m1: visible must be true or false"},
    {"FramesNotWhole", scene(R"({ "frames": "2" })"), "test.json: symbol A: frames must be a whole number"},
    {"ParamsNotAnObject", scene(R"({ "placements": [ { "name": "m1", "symbol": "B", "params": 3 } ] })"),
     "test.json: symbol A: placement m1: params must be an object"},
    {"MisspelledField", scene(R"({ "placements": [ { "name": "m1", "symbol": "B", "sacle": 2 } ] })"),
     "test.json: symbol A: placement m1: unknown field sacle"},
    {"BadColour", scene(R"({ "look": { "kind": "box", "fill": "red" } })"),
     "test.json: symbol A: look: fill must be a colour \"#rrggbb\""},
    {"BadLookKind", scene(R"({ "look": { "kind": "circle" } })"),
     "test.json: symbol A: look: kind must be box, text, picture, glyph, room or none, not circle"},
    {"RoomWithoutFill", scene(R"({ "look": { "kind": "room", "w": 40, "h": 40, "floorY": 30 } })"),
     "test.json: symbol A: look: a room look needs its fill (the wall's colour)"},
    {"RoomWithoutFloor", scene(R"({ "look": { "kind": "room", "w": 40, "h": 40, "fill": "#808080" } })"),
     "test.json: symbol A: look: a room look needs its floorY (where the floor begins)"},
    {"RoomFloorOutside", scene(R"({ "look": { "kind": "room", "w": 40, "h": 40, "fill": "#808080", "floorY": 41 } })"),
     "test.json: symbol A: look: floorY must lie within the room's box"},
    {"FloorOnABox", scene(R"({ "look": { "kind": "box", "w": 40, "h": 40, "floorY": 20 } })"),
     "test.json: symbol A: look: floorY belongs to a room look"},
    {"GlyphMissing", scene(R"({ "look": { "kind": "glyph", "w": 40, "h": 40 } })"),
     "test.json: symbol A: look: a glyph look needs its glyph (hex code points, \"1F511\") or frameGlyphs"},
    {"GlyphAsText", scene(R"({ "look": { "kind": "glyph", "glyph": "key", "glyphSize": 40 } })"),
     "test.json: symbol A: look: glyph \"key\": key is not a code point (1 to 6 hex digits)"},
    {"GlyphNotAString", scene(R"({ "look": { "kind": "glyph", "glyph": 128273, "glyphSize": 40 } })"),
     "test.json: symbol A: look: glyph must be a string of hex code points (\"1F511\")"},
    {"GlyphEmpty", scene(R"({ "look": { "kind": "glyph", "glyph": " ", "glyphSize": 40 } })"),
     "test.json: symbol A: look: glyph \" \": no code point given"},
    {"GlyphPastTheLastCodePoint", scene(R"({ "look": { "kind": "glyph", "glyph": "110000", "glyphSize": 40 } })"),
     "test.json: symbol A: look: glyph \"110000\": 110000 is past the last code point 10FFFF"},
    {"GlyphSurrogate", scene(R"({ "look": { "kind": "glyph", "glyph": "1F511 D83D", "glyphSize": 40 } })"),
     "test.json: symbol A: look: glyph \"1F511 D83D\": D83D is a surrogate, not a character"},
    {"GlyphControl", scene(R"({ "look": { "kind": "glyph", "glyph": "A", "glyphSize": 40 } })"),
     "test.json: symbol A: look: glyph \"A\": A is a control character"},
    {"GlyphTooLong", scene(R"({ "look": { "kind": "glyph", "glyph": "41 41 41 41 41 41 41 41 41", "glyphSize": 4 } })"),
     "test.json: symbol A: look: glyph \"41 41 41 41 41 41 41 41 41\": more than 8 code points"},
    {"GlyphWithoutSize", scene(R"({ "look": { "kind": "glyph", "glyph": "1F511", "w": 40 } })"),
     "test.json: symbol A: look: a glyph look needs glyphSize or a box (w and h)"},
    {"GlyphSizeZero", scene(R"({ "look": { "kind": "glyph", "glyph": "1F511", "glyphSize": 0, "w": 9, "h": 9 } })"),
     "test.json: symbol A: look: glyphSize must be from 1 to 480"},
    {"GlyphFarOffset", scene(R"({ "look": { "kind": "glyph", "glyph": "1F511", "glyphSize": 9, "glyphY": -5000 } })"),
     "test.json: symbol A: look: glyphX and glyphY must be within 1000 of the box's centre"},
    {"GlyphOnABox", scene(R"({ "look": { "kind": "box", "w": 9, "h": 9, "glyph": "1F511" } })"),
     "test.json: symbol A: look: glyph belongs to a glyph look"},
    {"FrameGlyphBad", scene(R"({ "frames": 2, "look": { "kind": "glyph", "glyph": "1F511", "glyphSize": 9,
                                                      "frameGlyphs": { "2": "zz" } } })"),
     "test.json: symbol A: look: frameGlyphs 2 \"zz\": zz is not a code point (1 to 6 hex digits)"},
    {"FrameGlyphOutsideFrames", scene(R"({ "frames": 2, "look": { "kind": "glyph", "glyph": "1F511", "glyphSize": 9,
                                                               "frameGlyphs": { "3": "1F512" } } })"),
     "test.json: symbol A: look: frameGlyphs: frame 3 is outside frames 1-2"},
    {"FrameCaptionOutsideFrames", scene(R"({ "frames": 2, "look": { "frameCaptions": { "3": "7" } } })"),
     "test.json: symbol A: look: frameCaptions: frame 3 is outside frames 1-2"},
    {"PictureOutsideThePackage", scene(R"({ "look": { "kind": "picture", "picture": "../../etc/passwd" } })"),
     "test.json: symbol A: look: picture ../../etc/passwd must be a path inside the package"},
    {"SymbolNotAnObject", scene("7"), "test.json: symbol A: must be an object"},
    // 10^8 instances from a few hundred bytes: refused before anything is built.
    {"FansOutTooWidely", fanOut(9, 10), "test.json: symbol S3: builds more than 100000 instances"},
    {"NestsTooDeep", fanOut(40, 1), "test.json: symbol S6: nests placements 33 deep, more than 32"},
    {"SpanNamesAMissingLabel",
     scene(R"({ "frames": 3, "labels": { "a": 2 }, "placements": [ { "name": "m1", "symbol": "B", "span": "b" } ] })"),
     "test.json: symbol A: placement m1: span names label b, which the clip does not have"},
    {"IncludeInText", R"({ "include": ["chrome.json"], "symbols": { "A": {} }, "root": "A" })",
     "test.json: include chrome.json cannot be read here: a scene with includes is expanded from its file"},
};

// Holds no state; it only gives the test below its row.
class SceneErrors : public ::testing::TestWithParam<BadScene> {};

// A row passes only if loading throws a SceneError. FAIL covers a scene that loads, and an
// exception of another type is not caught here, so gtest reports it as a failure.
TEST_P(SceneErrors, NameFileSymbolAndFault) {
  const BadScene& c = GetParam();
  try {
    test::loadScene(c.json);
    FAIL() << "accepted: " << c.json;
  } catch (const SceneError& e) {
    std::string what = e.what();
    // Only as many characters as the expected message has are compared, so a row may leave out the
    // tail, such as the column of a parse error. An error shorter than expected still fails, as
    // substr then returns the shorter text.
    EXPECT_EQ(what.substr(0, std::string(c.message).size()), c.message) << what;
  }
}

// The last argument names each case after its row, so a failure reads
// Cases/SceneErrors.NameFileSymbolAndFault/BadJson and not a bare index.
INSTANTIATE_TEST_SUITE_P(Cases, SceneErrors, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

// Records the order of onCreated calls and what each saw then.
std::vector<std::string> created;

// Writes down what is in place when onCreated runs: its own name, the flag parameter and whether
// the child "item" can be found. A placement without params reads flag as 0.
class Holder : public Clip {
 public:
  void onCreated() override {
    created.push_back(name() + " flag=" + std::to_string(paramInt("flag")) + " child=" + (find("item") ? "yes" : "no"));
  }
};

// Logs just its name, so its place in the list shows when a child is created relative to its
// Holder.
class Item : public Clip {
 public:
  void onCreated() override { created.push_back(name()); }
};

TEST(SceneLoad, TakesSizesUpToTheCapsAndLabelsAsSpans) {
  // Below the root, 10 + 100 + 1000 + 10000 = 11110 instances, well under the cap of 100000.
  EXPECT_NO_THROW(test::loadScene(fanOut(5, 10))) << "11110 instances";
  // A chain of 33 symbols has 32 placements nested in each other, exactly the limit; one more
  // level would be refused.
  EXPECT_NO_THROW(test::loadScene(fanOut(33, 1))) << "32 deep";
  // Label a is frame 2 and b is frame 4. The three placements cover the ways a span can use
  // labels: one label alone, a pair of labels, and a frame number paired with a label.
  auto lib = test::loadScene(R"({ "symbols": { "A": { "frames": 4, "labels": { "a": 2, "b": 4 }, "placements": [
      { "name": "one", "symbol": "B", "span": "a" }, { "name": "two", "symbol": "B", "span": ["a", "b"] },
      { "name": "three", "symbol": "B", "span": [1, "a"] } ] }, "B": {} }, "root": "A" })");
  const auto& p = lib->find("A")->placements;
  ASSERT_EQ(p.size(), 3u);
  // A single label covers just the frame it sits on, so "a" becomes 2 to 2 and does not run on to
  // the next label.
  EXPECT_EQ(std::make_pair(p[0].first, p[0].last), std::make_pair(2, 2));
  EXPECT_EQ(std::make_pair(p[1].first, p[1].last), std::make_pair(2, 4));
  // Numbers and labels mix in one pair: [1, "a"] becomes 1 to 2.
  EXPECT_EQ(std::make_pair(p[2].first, p[2].last), std::make_pair(1, 2));
}

TEST(SceneLoad, CreatesInstancesFromPlacements) {
  // Both classes must be registered before the load, because a scene that names an unregistered
  // class is refused.
  ClassRegistry classes;
  classes.add<Holder>("Holder");
  classes.add<Item>("Item");
  // On frame 1 the root shows h, t and the first "same". "later" and the second "same" start on
  // frame 2; the two placements called "same" are accepted because their spans do not overlap.
  auto lib = test::loadScene(R"({
    "stage": { "width": 800, "height": 480, "fps": 24 },
    "symbols": {
      "Root": { "frames": 3, "labels": { "a": 1, "b": 3 }, "placements": [
        { "name": "h", "symbol": "Case", "x": 5, "y": 6, "scale": 2, "rotation": 90, "alpha": 0.5,
          "mouseChildren": false, "button": true, "params": { "flag": 7 } },
        { "name": "t", "symbol": "Label", "span": [1, 1], "scaleY": 3, "visible": false, "mouseEnabled": false },
        { "name": "later", "symbol": "Case", "span": [2, 3] },
        { "name": "same", "symbol": "Case", "span": [1, 1] },
        { "name": "same", "symbol": "Case", "span": [2, 3] } ] },
      "Case": { "class": "Holder", "placements": [ { "name": "item", "symbol": "Thing" } ],
        "look": { "kind": "box", "w": 200, "h": 120, "fill": "#6b4f2a", "caption": "lock" } },
      "Thing": { "class": "Item", "frames": 4, "look": { "w": 10, "h": 10, "caption": "0",
        "frameCaptions": { "3": "7" }, "frameFills": { "2": "#ff0000" } } },
      "Label": { "look": { "kind": "text", "w": 80, "h": 20, "caption": "Hello", "textColor": "#ffffff" } }
    },
    "root": "Root" })",
                             classes);

  // The list is global and keeps its entries between tests or repeated runs, so it starts empty
  // here.
  created.clear();
  // Building the root runs the onCreated calls. h and the first "same" each log their item and
  // then themselves; t has no class and logs nothing, and "later" is not built yet because it
  // starts on frame 2.
  auto root = std::dynamic_pointer_cast<Clip>(lib->createRoot());
  ASSERT_TRUE(root);
  // children before parents, and params already there when onCreated runs
  EXPECT_EQ(created, (std::vector<std::string>{"item", "h flag=7 child=yes", "item", "same flag=0 child=yes"}));
  EXPECT_EQ(root->name(), "");        // create() names nothing: the placement does
  EXPECT_EQ(root->numChildren(), 3);  // frame 1 only
  EXPECT_TRUE(root->isPlaying());
  // Label a is on frame 1, where a new clip starts.
  EXPECT_EQ(root->currentLabel(), "a");

  auto& h = root->childAs<Holder>("h");
  EXPECT_EQ(h.x, 5);
  EXPECT_EQ(h.y, 6);
  EXPECT_EQ(h.scaleX, 2);
  // The single "scale" field sets both axes; t below sets only scaleY, and its scaleX stays 1.
  EXPECT_EQ(h.scaleY, 2);
  EXPECT_EQ(h.rotation, 90);
  EXPECT_EQ(h.alpha, 0.5);
  EXPECT_FALSE(h.mouseChildren);
  // The JSON field is called "button", but the member it sets is buttonMode.
  EXPECT_TRUE(h.buttonMode);
  EXPECT_EQ(h.look()->caption, "lock");

  // No class is named for Label: its look of kind text is what makes the instance a TextField, and
  // the caption becomes its text.
  auto& t = root->childAs<TextField>("t");
  EXPECT_EQ(t.text, "Hello");
  EXPECT_EQ(t.scaleX, 1);
  EXPECT_EQ(t.scaleY, 3);
  EXPECT_FALSE(t.visible);
  EXPECT_FALSE(t.mouseEnabled);

  auto& thing = h.childAs<Item>("item");
  // Frame 1 has no entry in frameCaptions, so the look's own caption is used.
  EXPECT_EQ(thing.captionNow(), "0");
  // Frame 3 has its own caption but no fill. As the look sets no general fill either, fillNow has
  // nothing to return.
  thing.gotoAndStop(3);
  EXPECT_EQ(thing.captionNow(), "7");
  EXPECT_EQ(thing.fillNow(), std::nullopt);
  thing.gotoAndStop(2);
  // frameFills gives "#ff0000" for frame 2, read as the number 0xff0000.
  EXPECT_EQ(thing.fillNow(), 0xff0000u);

  EXPECT_EQ(lib->stage().fps, 24);
  // h is at 0, t at 1 and "same" at 2. "later" stands before "same" in the file but is not on
  // frame 1, so it takes up no index.
  EXPECT_EQ(root->childIndex(root->find("same")), 2);
}

// A new instance of a placement that returns goes back to its own depth, below later placements.
TEST(SceneLoad, ReturningPlacementKeepsItsDepth) {
  // view is on frame 1 only, while chrome spans both frames and so stays in place when the root
  // moves to frame 2 and back.
  test::World w(R"({ "symbols": {
      "Main": { "frames": 2, "placements": [
        { "name": "view", "symbol": "Leaf", "span": [1, 1] },
        { "name": "chrome", "symbol": "Leaf", "span": [1, 2] } ] },
      "Leaf": { "look": { "w": 1, "h": 1 } } },
    "root": "Main" })");
  // This child comes from code and belongs to no placement, so changing frames must not remove it.
  w.root->addChild(std::make_shared<Clip>())->setName("byCode");
  w.root->gotoAndStop(2);
  // Going back to frame 1 builds a new view. Simply appending it would give chrome, byCode, view,
  // and the view would cover the other two; the order checked below is view, chrome, byCode.
  w.root->gotoAndStop(1);
  ASSERT_EQ(w.root->numChildren(), 3);
  EXPECT_EQ(w.root->childAt(0)->name(), "view");
  EXPECT_EQ(w.root->childAt(1)->name(), "chrome");
  EXPECT_EQ(w.root->childAt(2)->name(), "byCode");
}

TEST(SceneLoad, ReadsGlyphLooksWithTheirSizeBoxAndFrames) {
  // This calls the loader directly with its own file name. The registry can be empty because
  // neither symbol names a class.
  auto lib = SymbolLibrary::load(R"({"symbols": {
      "Key": {"look": {"kind": "glyph", "glyph": "1f511", "glyphSize": 48, "caption": "Key"}},
      "Chest": {"frames": 2, "look": {"kind": "glyph", "glyph": "1F4E6 FE0F", "w": 90, "h": 60,
                "glyphY": -8, "outline": "#ffffff", "frameGlyphs": {"2": "1F381"}}}}, "root": "Key"})",
                                 "t.json", ClassRegistry());
  // key and chest refer to looks that belong to the library, so lib has to stay alive while they
  // are used.
  const Look& key = *lib->find("Key")->look;
  EXPECT_EQ(key.kind, Look::Kind::Glyph);
  // The hex digits may be lower case: "1f511" gives the same code point as 1F511.
  EXPECT_EQ(key.glyph, U"\U0001F511");
  EXPECT_EQ(key.w, 48);  // no box: the glyph's own square
  EXPECT_EQ(key.h, 48);
  const Look& chest = *lib->find("Chest")->look;
  // Code points separated by a space form one glyph string, here a picture character followed by
  // the variation selector FE0F.
  EXPECT_EQ(chest.glyph, U"\U0001F4E6\uFE0F");
  // No glyphSize is given, so it comes from the 90 by 60 box: the smaller side, 60, lets the glyph
  // fit both ways.
  EXPECT_EQ(chest.glyphSize, 60);  // the box's smaller side
  EXPECT_EQ(chest.glyphY, -8);
  // Frame 1 has no entry in frameGlyphs and falls back to the look's own glyph; frame 2 has its
  // own.
  EXPECT_EQ(chest.glyphAt(1), chest.glyph);
  EXPECT_EQ(chest.glyphAt(2), U"\U0001F381");
}

}  // namespace
}  // namespace keyhole

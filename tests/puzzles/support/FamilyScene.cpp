/*
 * Turns the instance tables into the JSON scene that the family level is loaded from.
 * buildFamilyScene() first defines the panels, buttons and other shared symbols, then asks
 * puzzleSymbol() for one symbol per instance and gives each its own frame of the game clip. The
 * symbols object is passed along by reference, so helpers add picture clips and boards to it while
 * they return or extend placements. Placements refer to symbols by name, which is why a name used
 * in one must exist in the object by the time the text is dumped.
 */
#include "FamilyScene.h"

#include <nlohmann/json.hpp>

namespace keyhole::familytest {

using nlohmann::json;

namespace {

json box(double w, double h, const std::string& caption, const std::string& fill) {
  return {{"kind", "box"}, {"w", w}, {"h", h}, {"caption", caption}, {"fill", fill}, {"outline", "#202020"}};
}

// The class entry is written only when a name is given. The look is written even when null, so a
// symbol without one has to erase it afterwards.
json symbol(int frames, json look, json placements = json::array(), const std::string& cls = "") {
  json s = {{"frames", frames}, {"look", std::move(look)}, {"placements", std::move(placements)}};
  if (!cls.empty()) s["class"] = cls;
  return s;
}

// The span holds the first and last frame, both included, so a part on a single frame passes the
// same number twice.
json place(const std::string& name, const std::string& sym, int first, int last, double x, double y) {
  return {{"name", name}, {"symbol", sym}, {"span", {first, last}}, {"x", x}, {"y", y}};
}

// A clip of `frames` pictures, its frame shown as its caption.
std::string framedSymbol(json& symbols, const std::string& base, int frames, double w, double h) {
  // The frame count is part of the name, for example "Cell" with 3 frames becomes "Cell3", and
  // instances share the result. The size is not part of it, so the first caller's w and h stand
  // for later ones.
  std::string name = base + std::to_string(frames);
  if (!symbols.contains(name)) {
    json look = box(w, h, base, "#d0d0f0");
    json captions = json::object();
    for (int f = 1; f <= frames; ++f) captions[std::to_string(f)] = std::to_string(f);
    look["frameCaptions"] = captions;
    symbols[name] = symbol(frames, look);
  }
  return name;
}

// Chooses the frame that holds the playable parts. An explicit "playingFrame" wins, then the
// family's own rule; otherwise a puzzle with an opener plays on frame 2, because its lid occupies
// frame 1.
int playingFrameOf(const json& params, const std::string& family) {
  if (params.contains("playingFrame")) return params["playingFrame"].get<int>();
  if (family == "ShapeStencil") return 2;  // frame 1 is its dormant socket
  // The maze and the drag slider wait on frame 1 and are played on frame 2.
  if (family == "PathMaze" || family == "DragSlider") return 2;
  return params.contains("opener") ? 2 : 1;
}

// The parts of the later levels' families (spread grid, track slider, maze, drag slider, Latin
// square); nothing for the others.
void addLaterFamilyParts(json& symbols, const FamilyInstance& in, int pf, json& placements) {
  if (in.family == "SpreadGrid" || in.family == "PathMaze") {
    // The board `mc`: tiles or nodes a1 .. in rows of eight; the grid's reset, the maze's buttons
    // and token.
    std::string tile = framedSymbol(symbols, "Cell", in.partFrames, 40, 40);
    // Parts inside a board use span 1 to 1, since the board symbol has a single frame; the frame
    // of the puzzle clip is chosen where the board itself is placed.
    json board = json::array();
    for (int k = 1; k <= in.parts; ++k) board.push_back(place("a" + std::to_string(k), tile, 1, 1, partX(k), partY(k)));
    if (in.family == "SpreadGrid") {
      board.push_back(place("reset", "Button", 1, 1, 500, 40));
    } else {
      for (int d = 1; d <= 4; ++d) board.push_back(place("s" + std::to_string(d), "Button", 1, 1, 440 + 50.0 * d, 300));
      board.push_back(place("t1", "Item", 1, 1, 0, 0));
    }
    // The view is part of the board's name, so two instances of one family keep separate boards.
    std::string boardName = in.view + "Board";
    symbols[boardName] = symbol(1, box(420, 60, "", "#f8f8f8"), board);
    placements.push_back(place("mc", boardName, pf, pf, 0, 0));
    if (in.family == "PathMaze") placements.push_back(place("hide_mc1", "Blocker", pf, pf, 440, 290));
  } else if (in.family == "TrackSlider" || in.family == "LatinSquare") {
    std::string cell = framedSymbol(symbols, "Cell", in.partFrames, 40, 40);
    for (int k = 1; k <= in.parts; ++k)
      placements.push_back(place("s" + std::to_string(k), cell, pf, pf, partX(k), partY(k)));
    if (in.family == "TrackSlider") {
      for (int d = 1; d <= 4; ++d)
        placements.push_back(place("n" + std::to_string(d), "Button", pf, pf, 440 + 50.0 * d, 300));
    }
  } else if (in.family == "DragSlider") {
    // The handle rests above the hit area, drawn over it: it overlaps once dragged past y 50.
    symbols["SliderHandle"] = symbol(1, box(40, 20, "handle", "#a0a0ff"));
    symbols["HitArea"] = symbol(1, box(40, 20, "", "#f0a0a0"));
    // The hit area starts at y 70 and the handle is 20 high, so a handle at y 50 just touches it
    // and one at y 51 overlaps.
    placements.push_back(place("hitmc", "HitArea", pf, pf, 300, 70));
    placements.push_back(place("v1", "SliderHandle", pf, pf, 300, 0));
  }
}

// Builds the symbol for one instance: its family's parts on the playing frame, then the extras
// that do not depend on the family, such as the skip button and the objects. Shared picture clips
// and boards are added to symbols on the way. The params must be valid JSON, or the parse throws.
json puzzleSymbol(json& symbols, const FamilyInstance& in) {
  const json params = json::parse(in.params);
  const int pf = playingFrameOf(params, in.family);
  const int last = in.frames;
  json placements = json::array();
  if (params.contains("opener")) placements.push_back(place("mc", "Lid", 1, 1, 500, 40));

  if (in.family == "WheelLock") {
    std::string wheel = framedSymbol(symbols, "Wheel", in.partFrames, 40, 40);
    for (int k = 1; k <= in.parts; ++k) {
      placements.push_back(place("s" + std::to_string(k), "Button", pf, pf, partX(k), partY(k)));
      // Each wheel stands 50 below its button and the indicator 95 below, so column 1 has y 40, 90
      // and 135. The row step of 110 in partY() leaves room for this stack.
      placements.push_back(place("m" + std::to_string(k), wheel, pf, pf, partX(k), partY(k) + 50));
      if (params.value("indicators", false)) {
        placements.push_back(place("ss" + std::to_string(k), "Indicator", pf, pf, partX(k), partY(k) + 95));
      }
    }
  } else if (in.family == "PressCountLock") {
    for (int k = 1; k <= in.parts; ++k) {
      placements.push_back(place("s" + std::to_string(k), "Button", pf, pf, partX(k), partY(k)));
    }
    if (in.meter) placements.push_back(place("m1", framedSymbol(symbols, "Meter", 20, 60, 30), pf, pf, 500, 150));
  } else if (in.family == "TapSet") {
    std::string tile = framedSymbol(symbols, "Lit", 2, 40, 40);
    const json boards = params["boards"];
    for (std::size_t i = 0; i < boards.size(); ++i) {
      // Each board has a frame of its own: with pf 1, two boards stand on frames 1 and 2. Tile
      // numbers start again at 1 on each board, so boards with the same prefix reuse names on
      // different frames.
      const int frame = pf + static_cast<int>(i);
      const std::string prefix = boards[i].value("prefix", std::string("s"));
      for (int j = 1; j <= boards[i]["tiles"].get<int>(); ++j) {
        placements.push_back(place(prefix + std::to_string(j), tile, frame, frame, partX(j), partY(j)));
      }
    }
  } else if (in.family == "RingRotator") {
    std::string cell = framedSymbol(symbols, "Cell", in.partFrames, 30, 30);
    const json rings = params["rings"];
    json board = json::array();
    for (int n = 1; n <= in.parts; ++n) {
      // Cells run in rows of eight, 36 apart: cell 8 is at x 272, y 150 and cell 9 starts the next
      // row at x 20, y 186.
      board.push_back(
          place("a" + std::to_string(n), cell, 1, 1, 20 + 36.0 * ((n - 1) % 8), 150 + 36.0 * ((n - 1) / 8)));
    }
    // One button per ring, in rows of eight to the right of the cells.
    for (std::size_t k = 1; k <= rings.size(); ++k) {
      board.push_back(
          place("bt" + std::to_string(k), "Button", 1, 1, 320 + 44.0 * ((k - 1) % 8), 40 + 44.0 * ((k - 1) / 8)));
    }
    // The number of t clips comes from the length of the first ring, so the params need at least
    // one ring.
    for (std::size_t i = 1; i <= rings[0].size(); ++i)
      board.push_back(place("t" + std::to_string(i), cell, 1, 1, 0, 0));
    std::string boardName = in.view + "Board";
    symbols[boardName] = symbol(1, box(700, 400, "", "#f8f8f8"), board);
    placements.push_back(place("mc", boardName, pf, pf, 0, 0));
    placements.push_back(place("hide_mc1", "BoardBlocker", pf, pf, 0, 0));
  } else if (in.family == "DisplayTwin") {
    // The puzzle's parts as pictures: a small board `mc` with cells and two copies.
    std::string node = framedSymbol(symbols, "Node", in.partFrames, 40, 40);
    json board = json::array();
    for (int n = 1; n <= in.parts; ++n) board.push_back(place("a" + std::to_string(n), node, 1, 1, partX(n), 200));
    board.push_back(place("t1", node, 1, 1, 0, 200));
    board.push_back(place("t2", node, 1, 1, 0, 200));
    std::string boardName = in.view + "Board";
    symbols[boardName] = symbol(1, box(420, 60, "", "#f8f8f8"), board);
    // The board spans the whole clip, from frame 1 to the last, unlike the boards that exist only
    // on the playing frame.
    placements.push_back(place("mc", boardName, 1, last, 0, 0));
    const json hotspots = params.value("hotspots", json::object());
    const int solvedFrame = params.value("solvedFrame", last);
    // Only the hotspot names matter here; each becomes a button at the same spot on the solved
    // frame, which is the last frame unless the params say otherwise.
    for (const auto& [hotspot, flags] : hotspots.items()) {
      placements.push_back(place(hotspot, "Button", solvedFrame, solvedFrame, 600, 300));
    }
    for (std::size_t i = 0; i < params.value("slots", json::array()).size(); ++i) {
      placements.push_back(place("s" + std::to_string(i + 1), "Socket", 1, last, partX(static_cast<int>(i) + 1), 40));
    }
  } else if (in.family == "TileCycler") {
    std::string tile = framedSymbol(symbols, "Tile", in.partFrames, 40, 40);
    for (int k = 1; k <= in.parts; ++k) {
      placements.push_back(place("s" + std::to_string(k), tile, pf, pf, partX(k), partY(k)));
    }
  } else if (in.family == "TapSequence") {
    // The "tile" kind needs two-frame clips that can show a lit state; other kinds use the plain
    // one-frame button.
    const bool tiles = params.value("kind", std::string("plain")) == "tile";
    std::string button = tiles ? framedSymbol(symbols, "Lit", 2, 40, 40) : "Button";
    for (int k = 1; k <= in.parts; ++k) {
      placements.push_back(place("s" + std::to_string(k), button, pf, pf, partX(k), partY(k)));
    }
    if (in.meter) placements.push_back(place("m1", framedSymbol(symbols, "Meter", 8, 60, 30), pf, pf, 500, 150));
  } else if (in.family == "SlidePuzzle") {
    for (std::size_t i = 0; i < params.value("slots", json::array()).size(); ++i) {
      placements.push_back(place("v" + std::to_string(i + 1), "Socket", 1, 1, partX(static_cast<int>(i) + 1), 40));
    }
    std::string node = framedSymbol(symbols, "Node", in.partFrames, 40, 40);
    json board = json::array();
    // Rows of eight nodes; the blocker covers every row.
    for (int n = 1; n <= in.parts; ++n) {
      // partX() wraps after eight and the row adds 50, so node 9 stands at x 20, y 250.
      board.push_back(place("a" + std::to_string(n), node, 1, 1, partX(n), 200 + 50.0 * ((n - 1) / 8)));
    }
    board.push_back(place("t1", node, 1, 1, 0, 200));
    board.push_back(place("t2", node, 1, 1, 0, 200));
    std::string boardName = in.view + "Board";
    symbols[boardName] = symbol(1, box(420, 60, "", "#f8f8f8"), board);
    placements.push_back(place("mc", boardName, pf, pf, 0, 0));
    // Rounds up to whole rows: 8 parts give 1 row and 9 give 2.
    const int rows = (in.parts + 7) / 8;
    std::string blocker = "Blocker";
    if (rows > 1) {
      blocker = "Blocker" + std::to_string(rows);
      // The blocker grows by 50 per extra row. For two rows it is 110 high and, placed at y 190,
      // reaches y 300, past the second row's bottom edge at 290. One row uses the shared 60-high
      // "Blocker".
      symbols[blocker] = symbol(1, box(420, 60 + 50.0 * (rows - 1), "", "#000000"));
    }
    placements.push_back(place("hide_mc1", blocker, pf, pf, 0, 190));
  } else if (in.family == "ShapeStencil") {
    std::string lamp = framedSymbol(symbols, "Lamp", in.partFrames, 40, 40);
    for (int k = 1; k <= in.parts; ++k) {
      // Lamps stand three to a row, so lamp 4 starts the second row at x 20, y 90.
      placements.push_back(
          place("s" + std::to_string(k), lamp, pf, pf, 20 + 50.0 * ((k - 1) % 3), 40 + 50.0 * ((k - 1) / 3)));
    }
    placements.push_back(place("box", framedSymbol(symbols, "ShapeBox", 11, 60, 40), pf, pf, 300, 40));
    for (int m = 1; m <= 4; ++m) {
      placements.push_back(
          place("ss" + std::to_string(m), framedSymbol(symbols, "Mark", 2, 30, 30), pf, pf, 300 + 40.0 * m, 120));
    }
  } else if (in.family == "PathConnect") {
    std::string cell = framedSymbol(symbols, "Cell", in.partFrames, 40, 40);
    json board = json::array();
    for (int n = 1; n <= in.parts; ++n) {
      board.push_back(place("a" + std::to_string(n), cell, 1, 1, 20 + 50.0 * ((n - 1) % 5), 40 + 50.0 * ((n - 1) / 5)));
    }
    std::string boardName = in.view + "Board";
    symbols[boardName] = symbol(1, box(260, 260, "", "#f8f8f8"), board);
    placements.push_back(place("mc", boardName, 1, 1, 0, 0));
    placements.push_back(place("hide_mc1", "Blocker", 1, 1, 400, 300));
  } else if (in.family == "DragJigsaw") {
    // The three symbols are defined together by the first jigsaw, and "Piece" stands for all of
    // them in this check.
    if (!symbols.contains("Piece")) {
      symbols["PieceHit"] = symbol(1, box(10, 10, "", "#ff0000"));
      symbols["Piece"] =
          symbol(1, box(30, 30, "piece", "#a0c0e0"), json::array({place("hit", "PieceHit", 1, 1, 10, 10)}));
      symbols["JigSlot"] = symbol(1, box(30, 30, "slot", "#e0e0e0"));
    }
    for (int k = 1; k <= in.parts; ++k) {
      const std::string n = std::to_string(k);
      // Slots wrap after seven, so slot 8 is at x 20, y 270. The pieces below stay in one row, 50
      // apart, however many there are.
      placements.push_back(place("ss" + n, "JigSlot", 1, 1, 20 + 60.0 * ((k - 1) % 7), 200 + 70.0 * ((k - 1) / 7)));
    }
    for (int k = 1; k <= in.parts; ++k) {
      placements.push_back(place("s" + std::to_string(k), "Piece", 1, 1, 20 + 50.0 * (k - 1), 40));
    }
    placements.push_back(place("resetbt", "Button", 1, 1, 700, 300));
  } else if (in.family == "LampSelector") {
    // This family has a fixed set of parts: two selectors, an enter clip and eight lamps. The
    // instance's part count is not used.
    placements.push_back(place("s1", framedSymbol(symbols, "Selector", 14, 40, 40), pf, pf, 20, 40));
    placements.push_back(place("s2", framedSymbol(symbols, "Selector", 9, 40, 40), pf, pf, 80, 40));
    placements.push_back(place("s3", framedSymbol(symbols, "Enter", 4, 40, 40), pf, pf, 140, 40));
    for (int l = 1; l <= 8; ++l) {
      placements.push_back(
          place("m" + std::to_string(l), framedSymbol(symbols, "Lamp", 2, 40, 40), pf, pf, 20 + 48.0 * (l - 1), 150));
    }
  }
  // Called for each family; it adds nothing when the family is not one of its own.
  addLaterFamilyParts(symbols, in, pf, placements);
  if (in.skip) placements.push_back(place("skip", "SkipButton", pf, pf, 600, 400));
  if (params.contains("hotspot")) placements.push_back(place(params["hotspot"], "Button", last, last, 600, 300));
  // Objects appear with the solved picture: on the "solvedFrame" for a DisplayTwin that names one,
  // otherwise on the last frame.
  const int objectsOn = in.family == "DisplayTwin" ? params.value("solvedFrame", last) : last;
  for (std::size_t i = 0; i < in.objects.size(); ++i) {
    placements.push_back(place(in.objects[i], "Item", objectsOn, objectsOn, 20 + 60.0 * static_cast<double>(i), 320));
  }
  // The family name becomes the symbol's class, so it must match a name in the class registry.
  return symbol(in.frames, box(700, 420, in.view, "#f0f0e0"), placements, in.family);
}

}  // namespace

// k counts from 1. Parts 1 to 8 run from x 20 to x 356 at y 40; part 9 returns to x 20 at y 150.
double partX(int k) { return 20 + 48.0 * ((k - 1) % 8); }
double partY(int k) { return 40 + 110.0 * ((k - 1) / 8); }

std::string buildFamilyScene(const std::vector<FamilyInstance>& instances) {
  json symbols = json::object();
  symbols["LevelRoot"] =
      symbol(1, nullptr,
             json::array({place("gameMc", "FamilyGameClip", 1, 1, 0, 0), place("hintpanel", "PayPanel", 1, 1, 200, 120),
                          place("skippanel", "PayPanel", 1, 1, 200, 120)}),
             "LevelRoot");
  // symbol() stored a null look for the root, which has no picture, so the key is taken out again.
  symbols["LevelRoot"].erase("look");
  symbols["PayPanel"] =
      symbol(1, box(400, 240, "pay", "#f0e0b0"),
             json::array({place("totalcoins", "CoinText", 1, 1, 20, 20), place("opt", "PayOptions", 1, 1, 150, 110),
                          place("close_bt", "CloseButton", 1, 1, 360, 10)}));
  symbols["CoinText"] = {{"look", {{"kind", "text"}, {"w", 80}, {"h", 24}, {"caption", "0"}, {"fontSize", 18}}}};
  // Frame 1 offers the ok button and frame 2 the earn button, so the current frame decides which
  // one can be pressed.
  symbols["PayOptions"] =
      symbol(2, box(120, 50, "", "#ffffff"),
             json::array({place("btnok", "OkButton", 1, 1, 0, 0), place("btnearn", "EarnButton", 2, 2, 0, 0)}));
  symbols["OkButton"] = symbol(1, box(100, 40, "skip", "#80c080"));
  symbols["EarnButton"] = symbol(1, box(100, 40, "earn", "#c0c080"));
  symbols["CloseButton"] = symbol(1, box(30, 30, "x", "#c08080"));
  symbols["Button"] = symbol(1, box(40, 40, "press", "#a0a0a0"));
  symbols["Lid"] = symbol(1, box(120, 60, "lid", "#806040"));
  symbols["Item"] = symbol(1, box(40, 40, "item", "#60a060"));
  symbols["Socket"] = symbol(3, box(40, 40, "socket", "#c0a0a0"), json::array(), "PlainAnim");
  symbols["Blocker"] = symbol(1, box(420, 60, "", "#000000"));
  symbols["BoardBlocker"] = symbol(1, box(700, 400, "", "#000000"));
  // Level 5's indicator: a ten-frame loop, then one resting "ok" frame per wheel.
  symbols["Indicator"] = symbol(15, box(30, 20, "ind", "#c0c0ff"), json::array(), "LoopClip");
  symbols["Indicator"]["labels"] = {{"ok1", 11}, {"ok2", 12}, {"ok3", 13}, {"ok4", 14}, {"ok5", 15}};
  symbols["Switch"] = symbol(2, box(30, 30, "", "#808080"));
  symbols["SkipButton"] = symbol(20, box(60, 30, "skip", "#e0c040"));
  symbols["Slot"] = {
      {"class", "InventorySlot"}, {"frames", 31}, {"look", box(40, 40, "", "#e8e8e8")}, {"placements", json::array()}};
  json bar = json::array();
  // The slots are named pos1 to pos30, one for each item number that has a name in the fixture
  // tables.
  for (int n = 1; n <= 30; ++n) bar.push_back(place("pos" + std::to_string(n), "Slot", 1, 1, 45.0 * (n - 1), 0));
  symbols["InventoryBar"] = symbol(1, box(10, 10, "", "#303030"), bar);

  json labels = {{"start", 1}, {"game", 2}, {"main1", 3}};
  // Views begin on frame 4, after the three fixed labels. With 10 instances they fill frames 4 to
  // 13 and "end" is 14.
  const int endFrame = 4 + static_cast<int>(instances.size());
  // The bar is present from "game" through the last view, but not on the title or end frame. Its y
  // of 900 lies below the 480-high stage, clear of the puzzle parts.
  json placements = json::array({place("inventory_mc", "InventoryBar", 2, endFrame - 1, 0, 900)});
  for (const char* title : {"play_btn", "continue_btn", "more1"})
    placements.push_back(place(title, "Button", 1, 1, 0, 900));
  for (const char* chrome : {"mutebtn", "soundbtn", "pausebtn"}) {
    placements.push_back(place(chrome, "Switch", 2, endFrame - 1, 100, 900));
  }
  for (std::size_t i = 0; i < instances.size(); ++i) {
    const FamilyInstance& in = instances[i];
    const int frame = 4 + static_cast<int>(i);
    // The view serves as label, instance name and symbol prefix, so views must be unique across
    // the tables; a repeated one would replace the earlier label and symbol.
    labels[in.view] = frame;
    std::string sym = in.view + "Case";
    symbols[sym] = puzzleSymbol(symbols, in);
    json p = place(in.view, sym, frame, frame, 0, 0);
    // The params travel on the placement, not on the symbol, and are the same JSON that
    // puzzleSymbol() read to lay out the parts.
    p["params"] = json::parse(in.params);
    placements.push_back(p);
  }
  labels["end"] = endFrame;
  symbols["FamilyGameClip"] = {
      {"class", "FamilyGame"}, {"frames", endFrame}, {"labels", labels}, {"placements", placements}};
  json scene = {{"stage", {{"width", 800}, {"height", 480}, {"fps", 24}}}, {"symbols", symbols}, {"root", "LevelRoot"}};
  return scene.dump(1);
}

}  // namespace keyhole::familytest

#pragma once
// A level's test world with no shell: the shared level runtime (LevelRuntime) with play hooks; the
// level is built from its scene source under a domain of its own and placed straight on the stage.
// Header-only, so that only the level test programs (which link the puzzle families) compile it.
// Each level's fixture (tests/levelNN) is this with the level's definition, and the reads and
// moves every level's tests make are here once; owned by each test.

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameClip.h"
#include "engine/Inventory.h"
#include "engine/InventorySlot.h"
#include "engine/LevelDefinition.h"
#include "engine/LevelRoot.h"
#include "levelstate/Data.h"
#include "platform/display/Clip.h"
#include "platform/host/PlayRunner.h"
#include "platform/store/Value.h"
#include "puzzles/LevelPackage.h"
#include "tests/support/DropRows.h"
#include "tests/support/LevelRuntime.h"

namespace keyhole::testsupport {

struct LevelUnderTest {
  std::string label;       // names the temporary data folder ("level03")
  std::string domainName;  // the level's domain ("level3")
  std::string scene;       // the scene source in the tree
  std::function<LevelDefinition()> definition;
};

class LevelTest : public ::testing::Test, public LevelRuntime {
 protected:
  explicit LevelTest(LevelUnderTest level, RuntimeOptions options = {.playHooks = true})
      : LevelRuntime(level.label, options),
        level_(std::move(level)),
        store_("escape" + std::to_string(level_.definition().level)) {}

  // Builds the level (its title frame runs) and puts it on the stage with no shell above it;
  // `scene` replaces the level's scene file (a small scene of the level's classes).
  void load() { load(readScene(level_.scene), level_.scene); }
  void load(const std::string& scene, const std::string& path) {
    buildLevel(level_.domainName, [&] { return buildLevelRoot(level_.definition(), scene, path); });
    ASSERT_TRUE(root_);
    ASSERT_NE(root_->gameMc(), nullptr);
    placeLevel(false);
    pointPlayAtGame();
  }
  // Under the stand-in shell's host clip (the world was made with a shell).
  void loadHosted() {
    buildLevel(level_.domainName,
               [&] { return buildLevelRoot(level_.definition(), readScene(level_.scene), level_.scene); });
    ASSERT_TRUE(root_);
    placeLevel(true);
  }
  // Loads, presses play and waits for the first view.
  void startNewGame() {
    load();
    if (HasFatalFailure()) return;
    game().playfun();
    wait(100);
  }
  // Play-script lines run on the level; a line that does not hold fails the test with the runner's
  // message.
  void run(const std::string& lines) {
    PlayRunner::Outcome outcome = play(lines, level_.label + " test");
    ASSERT_TRUE(outcome.ok) << outcome.message;
  }

  // A new game: the level left and built again, its store emptied first (nothing to continue), on
  // its first view.
  GameClip& newGame() {
    if (root_) dropLevel();
    stores_->open(storeName())->clear();
    startNewGame();
    return game();
  }
  // A fresh visit of `view` ("main1" or "main2" for `via`): through `via` first, or through the
  // other of the two when `view` is `via` itself, so the view's instances are made anew.
  void enterAfresh(const std::string& view, const std::string& via = "main1") {
    visit(view != via ? via : via == "main1" ? "main2" : "main1");
    visit(view);
  }
  // A new game with `flags` set, then a fresh visit of `view` (see enterAfresh).
  void newGameOn(const std::string& view, const std::vector<std::string>& flags = {},
                 const std::string& via = "main1") {
    newGame();
    if (HasFatalFailure()) return;
    for (const std::string& f : flags) Data::setFlag(f, true);
    enterAfresh(view, via);
  }
  // Item `item` picked up as a tap on object `object` would (obj_taken<object> on), its picture's
  // flight to the slot waited out.
  void pickUp(int item, int object) {
    testsupport::pickUp(game(), item, object, [this](double ms) { wait(ms); });
  }
  // The drop-row runner's world: each row in a new game, its view entered afresh through `via`.
  DropWorld dropWorld(const std::string& via = "main1") {
    return {
        [this]() -> GameClip& { return newGame(); },
        [this, via](const std::string& view) { enterAfresh(view, via); },
        [this](double ms) { wait(ms); },
        [this](const std::string& text) { return play(text, level_.label + " row"); },
    };
  }

  // The game clip's part at the dotted `path` as a T; null when it is not there (or destroyed), or
  // is no T.
  template <class T = Clip>
  T* part(const std::string& path) const {
    DisplayObject* o = game().findPath(path);
    return o && !o->destroyed() ? dynamic_cast<T*>(o) : nullptr;
  }
  // The frame the clip at `path` shows; 0 when it is not there.
  int frameOf(const std::string& path) const {
    Clip* c = part(path);
    return c ? c->currentFrame() : 0;
  }
  // Whether the instance at `path` is there and visible itself (its ancestors are not asked).
  bool shown(const std::string& path) const {
    DisplayObject* o = game().findPath(path);
    return o && o->visible;
  }
  // The puzzle "puzz" of the view shown, of family T; throws when the view has none of that family.
  template <class T>
  T& puzzle() {
    T* p = dynamic_cast<T*>(game().findPath("puzz"));
    if (!p) throw std::runtime_error("no puzzle of the expected family on the view");
    return *p;
  }
  // The level's store "escape<N>", and what it holds under `key` (null when absent).
  const std::string& storeName() const { return store_; }
  Value stored(const std::string& key) const { return stores_->open(store_)->get(key).value_or(Value()); }
  // Whether the level's store holds nothing at all (as after the level's end).
  bool storeEmpty() const { return stores_->open(store_)->keys().empty(); }
  // Inventory slot `n` (from 1) of the game clip.
  InventorySlot& slot(int n) const { return *game().inventory().slot(n); }

  const LevelUnderTest level_;
  const std::string store_;
};

}  // namespace keyhole::testsupport

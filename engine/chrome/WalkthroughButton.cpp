/*
 * Arms its child on frame 1 to open one page from a per-level list of links.
 */
#include "engine/chrome/WalkthroughButton.h"

#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "engine/chrome/ChromeLinks.h"
#include "platform/core/Log.h"

namespace keyhole {

// A positive `level` param wins, then the game clip found from here, then the root's; with none
// the key ends in 0.
std::string WalkthroughButton::pagesKey() const {
  int level = paramInt("level", 0);
  if (level <= 0) {
    const GameClip* game = GameClip::of(this);
    if (!game) {
      LevelRoot* root = chrome::rootOf(*this);
      game = root ? root->gameMc() : nullptr;
    }
    level = game ? game->level() : 0;
  }
  return "levelWalkthroughPages." + std::to_string(level);
}

void WalkthroughButton::onCreated() {
  addFrameScript(1, [this] {
    DisplayObject* button = find("walkthrough");
    if (!button) {
      log::warn(name() + ": a walkthrough button without its child walkthrough");
      return;
    }
    int page = paramInt("page", 1);
    // Pages count from 1 but openLink() from 0: page 3 becomes index 2, and page 0 or below
    // becomes index 0.
    chrome::armLink(*button, "walkthroughfunc", *this, pagesKey(), page >= 1 ? page - 1 : 0);
  });
}

}  // namespace keyhole

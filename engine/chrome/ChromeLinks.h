#pragma once
// What the level's chrome clips reach: the level root above them, the shell through its link, the
// effect sound through the root's game clip, and links opened by their settings key. Free
// functions; they own nothing.

#include <string>

namespace keyhole {

class DisplayObject;
class LevelRoot;
class ShellServices;

namespace chrome {

LevelRoot* rootOf(const DisplayObject& from);
ShellServices* shellOf(const DisplayObject& from);

// A link button's tap: "but1" through the root's game clip (heard only when hosted with effects
// on), then the link of the settings key opened in the browser. Nothing else is tested or kept.
// A settings key that is missing, or a runtime without settings or a link opener, is logged.
void openLink(const DisplayObject& from, const std::string& settingsKey, int index = -1);

// Arms a click handler keyed `key` on `part` (held weakly).
void armLink(DisplayObject& part, const std::string& key, const DisplayObject& owner, std::string settingsKey,
             int index = -1);

}  // namespace chrome
}  // namespace keyhole

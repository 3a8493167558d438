#pragma once
// The rule the renderer's texture caches (texts, picture glyphs) drop textures by at the end of a
// frame, so a long session holds about what its recent screens draw. Header only; each cache owns
// its entries and calls trimTextures from its endFrame.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace keyhole {

// What a cached texture of w x h pixels counts against a budget (four bytes a pixel).
inline std::size_t textureBytes(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }

struct TextureBudget {
  std::size_t keepEntries = 0;     // below this many nothing is dropped for age
  std::uint64_t unusedFrames = 0;  // "not drawn lately": more frames than this since drawn
  std::size_t maxBytes = 0;        // texture bytes kept at most between frames
};

// `entries` maps keys to values with a `lastUsed` frame; `frame` is the frame about to start and
// `drawn` the one that just ended (its textures are never dropped, whatever the budget).
// `bytes` is the cache's live byte count, which `drop(iterator)` lowers as it erases. Textures not
// drawn lately go once there are more than keepEntries or more than maxBytes; then, while still
// over maxBytes, the least recently drawn, oldest first.
template <class Map, class Drop>
void trimTextures(Map& entries, const TextureBudget& budget, std::uint64_t frame, std::uint64_t drawn,
                  const std::size_t& bytes, Drop drop) {
  if (entries.size() > budget.keepEntries || bytes > budget.maxBytes) {
    for (auto it = entries.begin(); it != entries.end();) {
      auto next = std::next(it);
      if (it->second.lastUsed != drawn && frame - it->second.lastUsed > budget.unusedFrames) drop(it);
      it = next;
    }
  }
  if (bytes <= budget.maxBytes) return;
  std::vector<typename Map::iterator> byAge;
  for (auto it = entries.begin(); it != entries.end(); ++it)
    if (it->second.lastUsed != drawn) byAge.push_back(it);
  std::stable_sort(byAge.begin(), byAge.end(),
                   [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
  for (auto it : byAge) {
    if (bytes <= budget.maxBytes) break;
    drop(it);
  }
}

}  // namespace keyhole

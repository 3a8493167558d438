#pragma once
// Reading the JSON of one scene file (or scene source): the text becomes a document, and a key given
// twice in one object is refused rather than silently keeping the last. A free function; no state.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace keyhole {

// Throws SceneError "<path>: bad JSON: ..." or "<path>: symbol <S>: key <K> appears twice ...".
nlohmann::json parseSceneJson(std::string_view text, const std::string& path);

}  // namespace keyhole

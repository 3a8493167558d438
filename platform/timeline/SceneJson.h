#pragma once
// Reading the JSON of one scene file (or scene source): the text becomes a document, and a key given
// twice in one object is refused rather than silently keeping the last. And the compact form that
// packages built before the compiled form (CompiledScene.h) embed: still read, written only by
// tests that show such a package still loads. Free functions; no state.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace keyhole {

// Throws SceneError "<path>: bad JSON: ..." or "<path>: symbol <S>: key <K> appears twice ...".
nlohmann::json parseSceneJson(std::string_view text, const std::string& path);

// The compact form: a marker that no scene text can start with (it begins with a zero byte), then
// the document as MessagePack. Written only from a document that passed the text's checks (so no
// key is given twice in it); every other check runs on the document read back, as for text.
std::string toCompactScene(const nlohmann::json& document);
bool isCompactScene(std::string_view bytes);
// Throws SceneError "<path>: damaged compact scene: ..." when the bytes do not read back.
nlohmann::json parseCompactScene(std::string_view bytes, const std::string& path);

}  // namespace keyhole

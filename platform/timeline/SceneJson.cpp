/*
 * Reads scene JSON from text or from the compact form, and writes the compact form. For text, a
 * parser callback follows the nesting and remembers the first key given twice, which is reported
 * once the parse has ended. Errors of the JSON library come out as SceneError with the path in
 * front.
 */
#include "platform/timeline/SceneJson.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/timeline/SymbolLibrary.h"

namespace keyhole {

using nlohmann::json;

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& what) { throw SceneError(path + ": " + what); }
[[noreturn]] void failIn(const std::string& path, const std::string& symbol, const std::string& what) {
  throw SceneError(path + ": symbol " + symbol + ": " + what);
}

constexpr std::string_view kCompactMarker{"\0keyhole-scene/1\n", 17};

}  // namespace

std::string toCompactScene(const json& document) {
  std::string out(kCompactMarker);
  // The adapter appends to the string, so the marker stays in front.
  json::to_msgpack(document, nlohmann::detail::output_adapter<char>(out));
  return out;
}

bool isCompactScene(std::string_view bytes) { return bytes.substr(0, kCompactMarker.size()) == kCompactMarker; }

json parseCompactScene(std::string_view bytes, const std::string& path) {
  // Drops the marker's length without testing it, so call isCompactScene first; the min keeps a
  // shorter input from being cut past its end.
  bytes.remove_prefix(std::min(bytes.size(), kCompactMarker.size()));
  try {
    return json::from_msgpack(bytes.begin(), bytes.end());
  } catch (const json::exception& e) {
    std::string what = e.what();
    // The library's messages begin with an identifier in square brackets, which is cut off to
    // leave the readable part.
    auto cut = what.find("] ");
    if (cut != std::string::npos) what = what.substr(cut + 2);
    fail(path, "damaged compact scene: " + what);
  }
}

json parseSceneJson(std::string_view text, const std::string& path) {
  struct Level {
    bool object;
    std::string key;
    std::set<std::string> keys;
  };
  // One entry per object or array still open, with the keys seen in it and the latest one. The
  // latest keys together spell the path to the current place.
  std::vector<Level> stack;
  std::string repeated;
  std::vector<std::string> repeatedAt;
  auto callback = [&](int, json::parse_event_t event, json& parsed) -> bool {
    switch (event) {
      case json::parse_event_t::object_start:
        stack.push_back({true, "", {}});
        break;
      case json::parse_event_t::array_start:
        stack.push_back({false, "", {}});
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        if (!stack.empty()) stack.pop_back();
        break;
      case json::parse_event_t::key:
        if (!stack.empty() && parsed.is_string()) {
          std::string k = parsed.get<std::string>();
          // The first repeat is kept and parsing goes on, so a syntax error further down is
          // reported in its place.
          if (!stack.back().keys.insert(k).second && repeated.empty()) {
            repeated = k;
            // Leaves out the innermost level, which holds the repeated key itself. For an x given
            // twice in a placement of Door the path is symbols, Door, placements, and the message
            // reads "symbol Door: key x appears twice in placements".
            for (std::size_t i = 0; i + 1 < stack.size(); ++i)
              if (stack[i].object) repeatedAt.push_back(stack[i].key);
          }
          stack.back().key = k;
        }
        break;
      default:
        break;
    }
    return true;
  };
  json doc;
  try {
    doc = json::parse(text.begin(), text.end(), callback);
  } catch (const json::exception& e) {  // also a number too large for a double
    std::string what = e.what();
    auto cut = what.find("] ");
    if (cut != std::string::npos) what = what.substr(cut + 2);
    fail(path, "bad JSON: " + what);
  }
  if (!repeated.empty()) {
    if (repeatedAt.size() >= 2 && repeatedAt[0] == "symbols") {
      if (repeatedAt.size() == 3 && repeatedAt[2] == "labels")
        failIn(path, repeatedAt[1], "label " + repeated + " is given twice");
      std::string where;
      for (std::size_t i = 2; i < repeatedAt.size(); ++i)
        if (!repeatedAt[i].empty()) where += (where.empty() ? "" : ".") + repeatedAt[i];
      failIn(path, repeatedAt[1], "key " + repeated + " appears twice" + (where.empty() ? "" : " in " + where));
    }
    if (repeatedAt.size() == 1 && repeatedAt[0] == "symbols") fail(path, "symbol " + repeated + " is defined twice");
    fail(path, "key " + repeated + " appears twice");
  }
  return doc;
}

}  // namespace keyhole

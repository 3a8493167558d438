#include "platform/text/CaptionTable.h"

#include <nlohmann/json.hpp>

#include "platform/display/Clip.h"
#include "platform/display/Look.h"

namespace keyhole {

using nlohmann::json;

std::optional<CaptionTable> CaptionTable::parse(std::string_view text, std::string* why) {
  auto fail = [why](const std::string& message) -> std::optional<CaptionTable> {
    if (why) *why = "caption table: " + message;
    return std::nullopt;
  };
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  CaptionTable table;
  const json& languages = doc.contains("languages") ? doc["languages"] : json();
  if (!languages.is_array() || languages.empty()) return fail("no \"languages\" list");
  std::map<std::string, std::size_t> index;
  for (const json& l : languages) {
    if (!l.is_object() || !l.contains("code") || !l.contains("name") || !l["code"].is_string() ||
        !l["name"].is_string() || l["name"].get<std::string>().empty()) {
      return fail("each language needs a \"code\" and a \"name\"");
    }
    Language language{l["code"].get<std::string>(), l["name"].get<std::string>()};
    if (!index.emplace(language.code, table.languages_.size()).second) {
      return fail("language \"" + language.code + "\" listed twice");
    }
    table.languages_.push_back(std::move(language));
  }
  const json& captions = doc.contains("captions") ? doc["captions"] : json();
  if (!captions.is_object()) return fail("no \"captions\" object");
  for (const auto& [section, symbols] : captions.items()) {
    if (!symbols.is_object()) return fail("section \"" + section + "\" is not an object");
    for (const auto& [symbol, byLanguage] : symbols.items()) {
      const std::string where = section + "." + symbol;
      if (!byLanguage.is_object()) return fail(where + " is not an object of texts");
      std::vector<std::string> texts(table.languages_.size());
      for (const auto& [code, t] : byLanguage.items()) {
        auto at = index.find(code);
        if (at == index.end()) return fail(where + " has a text for the unknown language \"" + code + "\"");
        if (!t.is_string() || t.get<std::string>().empty()) return fail(where + "." + code + " is not a text");
        texts[at->second] = t.get<std::string>();
      }
      for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].empty()) return fail(where + " has no text in " + table.languages_[i].code);
      }
      table.captions_[section][symbol] = std::move(texts);
    }
  }
  return table;
}

const std::vector<std::string>* CaptionTable::texts(const std::string& section, const std::string& symbol) const {
  auto s = captions_.find(section);
  if (s == captions_.end()) return nullptr;
  auto c = s->second.find(symbol);
  return c == s->second.end() ? nullptr : &c->second;
}

bool CaptionTable::applyTo(Clip& clip, const std::string& section) const {
  const SymbolDef* symbol = clip.symbol();
  if (!symbol || !clip.look()) return false;
  const std::vector<std::string>* found = texts(section, symbol->name);
  if (!found) return false;
  // A look of its own (the symbol's stays as the scene made it): made when a caption appears.
  auto look = std::make_shared<Look>(*clip.look());
  look->frameCaptions.clear();
  for (std::size_t i = 0; i < found->size(); ++i) look->frameCaptions[static_cast<int>(i) + 1] = (*found)[i];
  look->caption = found->front();
  clip.setLook(std::move(look));
  return true;
}

}  // namespace keyhole

/*
 * Turns the JSON caption table into per-language text lists and puts them on clips. parse first
 * checks the bytes, then the JSON, then reads the languages, whose positions become the index for
 * the caption texts, so languages must be read before captions. The first fault ends parsing with
 * a message and no partial table. applyTo looks a clip's symbol up through texts and gives the
 * clip a changed copy of its look.
 */
#include "platform/text/CaptionTable.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/Utf8.h"
#include "platform/display/Clip.h"
#include "platform/display/Look.h"

namespace keyhole {

using nlohmann::json;

namespace {

// What the JSON reader said, without its code and its echo of the bytes it read.
std::string parserReason(const json::parse_error& e) {
  std::string what = e.what();
  const std::size_t column = what.find(", column ");
  std::size_t from = column == std::string::npos ? std::string::npos : what.find(": ", column);
  if (from == std::string::npos) from = what.find("] ");
  std::string reason = from == std::string::npos ? what : what.substr(from + 2);
  const std::size_t echo = reason.find("; last read");
  return echo == std::string::npos ? reason : reason.substr(0, echo);
}

// Empty when `text` may be shown in a caption; else why not.
std::string textProblem(const std::string& text) {
  if (text.empty()) return "is not a text";
  if (text.find('\0') != std::string::npos) {
    return "holds a NUL at byte " + std::to_string(text.find('\0')) + " of its text";
  }
  const std::size_t letters = utf8::length(text);
  if (letters > CaptionTable::kMaxLetters) {
    return "has " + std::to_string(letters) + " letters, more than the " + std::to_string(CaptionTable::kMaxLetters) +
           " a caption may hold";
  }
  return "";
}

}  // namespace

std::optional<CaptionTable> CaptionTable::parse(std::string_view text, std::string* why) {
  auto fail = [why](const std::string& message) -> std::optional<CaptionTable> {
    if (why) *why = "caption table: " + message;
    return std::nullopt;
  };
  // Checked before the JSON reader, which would name the bad byte only as a parse error.
  if (const std::size_t bad = utf8::firstInvalid(text); bad != std::string_view::npos) {
    // Holds "0xff" and its terminator. The cast through unsigned char in the next line keeps a
    // byte such as 0xff from being sign-extended to 0xffffffff.
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02x", static_cast<unsigned>(static_cast<unsigned char>(text[bad])));
    return fail("byte offset " + std::to_string(bad) + ": " + hex + " is not valid UTF-8");
  }
  json doc;
  try {
    doc = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;  // the reader counts from 1
    return fail("byte offset " + std::to_string(at) + ": not JSON: " + parserReason(e));
  } catch (const json::exception& e) {
    // Catches reader errors that are not syntax errors and carry no byte offset, such as a number
    // too large for a double (1e999).
    return fail(std::string("not JSON: ") + e.what());
  }
  if (!doc.is_object()) return fail("not a JSON object");
  CaptionTable table;
  // A missing key gives a null value, which the check below refuses along with a wrong type. The
  // conditional yields a temporary, and binding it to the const reference keeps it alive to the
  // end of the function.
  const json& languages = doc.contains("languages") ? doc["languages"] : json();
  if (!languages.is_array() || languages.empty()) return fail("no \"languages\" list");
  std::map<std::string, std::size_t> index;
  for (const json& l : languages) {
    // contains must come before the [] reads: on a const JSON object, [] requires the key to
    // exist.
    if (!l.is_object() || !l.contains("code") || !l.contains("name") || !l["code"].is_string() ||
        !l["name"].is_string() || l["name"].get<std::string>().empty()) {
      return fail("each language needs a \"code\" and a \"name\"");
    }
    Language language{l["code"].get<std::string>(), l["name"].get<std::string>()};
    if (std::string problem = textProblem(language.name); !problem.empty()) {
      return fail("the name of language \"" + language.code + "\" " + problem);
    }
    // The size before the push is the position this language is about to get: 0 for the first, 1
    // for the second.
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
      // One place per language, empty until filled. Empty can stand for missing because
      // textProblem refuses empty captions. With languages de and en and only an en text, place 0
      // stays empty and the loop below reports de.
      std::vector<std::string> texts(table.languages_.size());
      for (const auto& [code, t] : byLanguage.items()) {
        auto at = index.find(code);
        if (at == index.end()) return fail(where + " has a text for the unknown language \"" + code + "\"");
        if (!t.is_string()) return fail(where + "." + code + " is not a text");
        std::string caption = t.get<std::string>();
        if (std::string problem = textProblem(caption); !problem.empty()) {
          return fail(where + "." + code + " " + problem);
        }
        texts[at->second] = std::move(caption);
      }
      for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].empty()) return fail(where + " has no text in " + table.languages_[i].code);
      }
      // Stored only once complete, so a list in the table has exactly one text per language.
      table.captions_[section][symbol] = std::move(texts);
    }
  }
  return table;
}

// The returned pointer refers into this table and must not outlive it.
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
  // Drops the captions copied from the symbol's look, so that none remains on a frame beyond the
  // table's languages.
  look->frameCaptions.clear();
  // Frames count from 1 and the list from 0: text 0 goes to frame 1.
  for (std::size_t i = 0; i < found->size(); ++i) look->frameCaptions[static_cast<int>(i) + 1] = (*found)[i];
  // front() needs a non-empty list, which holds because parse refuses a table without languages.
  look->caption = found->front();
  clip.setLook(std::move(look));
  return true;
}

}  // namespace keyhole

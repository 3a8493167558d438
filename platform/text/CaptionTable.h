#pragma once
// The caption languages and the texts of the language captions, one per language, parsed from the
// translators' table (assets/languages.json, embedded by the shell and by every level package).
// Immutable once parsed; each user owns its copy.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyhole {

class Clip;

class CaptionTable {
 public:
  struct Language {
    std::string code;  // "de"
    std::string name;  // in its own language: "Deutsch"
  };

  // The most letters (code points) a caption or a language name may have: far more than any box
  // holds at the smallest size (the longest caption shipped has 90), far fewer than would stall
  // the window while a box tries to fit them.
  static constexpr std::size_t kMaxLetters = 400;

  // The table, or nullopt with `why` set: a byte that is not UTF-8 or a JSON syntax error (each
  // with its byte offset), no languages, a caption without a text for every language (or with one
  // for a language the table does not list), an empty text, a text with a NUL or more than
  // kMaxLetters letters.
  static std::optional<CaptionTable> parse(std::string_view json, std::string* why);

  // Languages in `langvar` order: language n is languages()[n - 1].
  const std::vector<Language>& languages() const { return languages_; }

  // The texts of caption `symbol` in `section` ("shell", "level1", ...), language n at index n - 1;
  // null when the table has no such caption.
  const std::vector<std::string>* texts(const std::string& section, const std::string& symbol) const;
  // Every caption: section -> symbol -> texts.
  const std::map<std::string, std::map<std::string, std::vector<std::string>>>& captions() const { return captions_; }

  // Gives `clip` (a caption with one frame per language) the table's texts for its symbol, frame n
  // showing language n. A clip whose symbol the section does not hold keeps its own look; returns
  // whether the table had it.
  bool applyTo(Clip& clip, const std::string& section) const;

 private:
  std::vector<Language> languages_;
  std::map<std::string, std::map<std::string, std::vector<std::string>>> captions_;
};

}  // namespace keyhole

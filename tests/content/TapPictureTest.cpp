// What a player can tap shows what it is: every instance that takes a tap draws a picture (a glyph
// or a picture look, its own or its children's), unless it is a text card by design (the short
// list below, each with its reason). Taps are known by the scenes' conventions: a level's tap
// names (zoom<K>, main<N>, object<N>, backbtn, the tap parts mc and btn) and yellow outline, and
// the shell's named controls.

#include <gtest/gtest.h>
#include <regex>
#include <set>

#include "SceneWalk.h"

namespace keyhole::contenttest {
namespace {

struct TextCard {
  const char* scene;   // "*" for every scene
  const char* symbol;  // a pattern of symbol names
  const char* why;
};

// A face that is a code by itself: every caption it shows is at most this many letters (a wheel's
// digit, a keypad key, a tile's number or colour, "?", "IV", "A 1"). Codes stay text (SCENES.md).
constexpr std::size_t kCodeLetters = 4;

std::size_t letters(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

bool isCodeFace(const SymbolDef& def) {
  if (!def.look) return false;
  if (letters(def.look->caption) > kCodeLetters) return false;
  for (const auto& [frame, caption] : def.look->frameCaptions)
    if (letters(caption) > kCodeLetters) return false;
  return true;
}

// Text cards by design: what they say is the thing itself (a word to choose, a number).
const TextCard kTextCards[] = {
    {"*", "ShowSpotsTap", "the chrome's \"show spots\" text button, the same in every level"},
    {"*", "SkipButton", "the chrome's skip button: a word in the player's language"},
    {"shell", "LevelSlot", "a level's number on the map"},
    {"shell", "LangButton[0-9]+", "a language named in its own language"},
    {"shell", "LangNext", "the language panel's next: a word in the chosen language"},
    {"shell", "EarnTab[0-9]+", "the earn panel's tabs, words"},
    {"shell", "YesButton|NoButton", "the answers of a question"},
};

bool isTextCard(const std::string& scene, const std::string& symbol) {
  for (const TextCard& card : kTextCards) {
    if ((std::string(card.scene) == "*" || card.scene == scene) && std::regex_match(symbol, std::regex(card.symbol)))
      return true;
  }
  return false;
}

// The shell's controls, by the names its code arms.
const std::regex kShellTaps(
    "continue_btn|S[0-9]+|bt[0-9]+|nexttxt|close_bt|closebt|mute_mc|sound_mc|langmc|earn_bt|help_bt1?|yes_btn|"
    "no_btn|mc[0-9]*|mc1store|spinbt|refresh_bt|walk_bt|backbt|prevlevel|nextlevel|moregames[0-9]+|rateus[0-9]+|"
    "Menu_bt");
const std::regex kLevelTaps("(zoom|main|object)[0-9]+|backbtn|mc|btn[0-9]*");

class TapPicture : public ::testing::TestWithParam<SceneFile> {};

TEST_P(TapPicture, EveryInstanceThatTakesATapHasAPictureOrIsATextCardByDesign) {
  const SceneWalk walk(GetParam());
  const SymbolLibrary& library = walk.library();
  const bool shell = GetParam().name == "shell";
  std::set<std::string> faults;
  int taps = 0;
  // Whether the symbol or a visible child on its frame 1 draws a picture on some frame.
  std::function<bool(const std::string&, int)> pictured = [&](const std::string& symbol, int depth) {
    const SymbolDef* def = library.find(symbol);
    if (!def || depth > 16) return false;
    if (const Look* look = def->look.get()) {
      if (look->kind == Look::Kind::Picture) return true;
      if (look->kind == Look::Kind::Glyph && (!look->glyph.empty() || !look->frameGlyphs.empty())) return true;
    }
    for (const Placement& p : def->placements) {
      if (p.spans(1) && p.visible && pictured(p.symbol, depth + 1)) return true;
    }
    return false;
  };
  // The symbols the root reaches: one nobody places is never on the stage.
  std::set<std::string> owners;
  std::function<void(const std::string&, int)> reach = [&](const std::string& symbol, int depth) {
    if (!owners.insert(symbol).second || depth > 40) return;
    if (const SymbolDef* def = library.find(symbol))
      for (const Placement& p : def->placements) reach(p.symbol, depth + 1);
  };
  reach(library.rootSymbol(), 0);
  for (const std::string& owner : owners) {
    const SymbolDef* def = library.find(owner);
    for (const Placement& p : def->placements) {
      const SymbolDef* child = library.find(p.symbol);
      if (!child || !child->look || child->look->kind == Look::Kind::None) continue;  // its tap part is checked
      if (p.mouseEnabled == false) continue;
      const bool yellow = child->look->outline == 0xFFFF00u;
      const bool tap = std::regex_match(p.name, shell ? kShellTaps : kLevelTaps) || yellow || p.buttonMode == true;
      if (!tap) continue;
      ++taps;
      if (pictured(p.symbol, 0) || isCodeFace(*child) || isTextCard(GetParam().name, p.symbol)) continue;
      faults.insert(owner + "." + p.name + " (" + p.symbol + ", \"" + child->look->caption + "\")");
    }
  }
  for (const std::string& f : faults) ADD_FAILURE() << f << ": takes a tap and shows only text";
  if (!faults.empty()) ADD_FAILURE() << GetParam().name << ": " << faults.size() << " text-only tappable instances";
  EXPECT_GT(taps, 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, TapPicture, ::testing::ValuesIn(shippedScenes()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace keyhole::contenttest

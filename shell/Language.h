#pragma once
// The caption language: the language panel `langpanel` with its twenty buttons, which stores the
// choice in "park" and shows it on the panel's captions at once, and the shell's LanguageCaption
// clips, which show the language of the moment they come on the screen. Language is a view over
// Main, made on the spot; the clips are owned by the screens that place them.

#include <string>

#include "platform/display/Clip.h"

namespace keyhole::shell {

class Main;

class Language {
 public:
  static constexpr int kLanguages = 20;

  explicit Language(Main& main) : main_(main) {}

  // A click on button N of the panel `panel`.
  void selectfun(Clip& panel, int language);

  // The number in a language button's name ("bt7" -> 7); 0 for any other name.
  static int buttonNumber(const std::string& name);

 private:
  Main& main_;
};

// The language panel: stops on its first frame, silences everything, marks the language in use,
// arms its twenty buttons, and its next and close buttons lead on (to the level map, or out of a
// hosted level).
class LanguagePanel : public Clip {
 public:
  void onCreated() override;
};

// A caption with one frame per language: it stops on frame 1 and goes to the frame of the language
// in use, at once or (params "delayed": 1) 0 ms later. Its texts are the caption table's for its
// symbol (the scene's own when the table has none).
class LanguageCaption : public Clip {
 public:
  void onCreated() override;

 private:
  void showLanguage();
};

}  // namespace keyhole::shell

#pragma once
// The level map (the shell's "levelpage1"): 100 slots on a strip of four pages that slides under
// two page buttons, the slot marks, the alert panel of slots 83 to 100 and the roads to the host
// screen and the main page. Owned by Main; keeps its page between visits for the run.

#include <cstdint>

namespace keyhole {

class Clip;

namespace shell {

class Main;

class LevelMap {
 public:
  static constexpr double kPageWidth = 760;  // stage pixels per page
  static constexpr double kSlideMs = 500;
  static constexpr int kPages = 4;

  explicit LevelMap(Main& main);

  // Frame 4's script: the set-up on every entry.
  void enter();

  void res();
  void prevFun();
  void nextlevelFun();
  void delay1();
  void readdfun();
  void continuefun(int level);
  void backbtfunm();
  void clickcom();
  void alertfun();
  void vb_btfun();

  // The mark frame of slot N from the player's fields: 2 open, 3 visited, 4 finished; 0 when no
  // test holds (the mark keeps its look).
  int markFor(int level) const;

  // The strip's x for page k.
  static double pageX(int page) { return -kPageWidth * (page - 1); }

  int aa = 1;     // the page shown, 1..4
  double xp = 0;  // the strip's kept x

 private:
  Clip* strip() const;  // dragger.dragger, null when the map is not shown
  void slide(int step);
  void slideEnded();
  void arm(bool on);

  Main& main_;
  std::uint64_t slide_ = 0;  // the running page tween
};

}  // namespace shell
}  // namespace keyhole

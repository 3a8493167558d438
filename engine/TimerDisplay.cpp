#include "engine/TimerDisplay.h"

#include "engine/GameClip.h"

namespace keyhole {

std::string twoDigits(std::int64_t n) {
  std::string s = std::to_string(n);
  while (s.size() < 2) s.insert(s.begin(), '0');
  return s;
}

std::string formatPlayTime(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

// Every second: counts only while the pause layer is hidden, and saves the count at once.
void GameClip::timerFun() {
  if (paused()) return;
  timeCount += 1;
  store_.set("timeCount", Value(static_cast<double>(timeCount)));
  min_ = twoDigits(timeCount / 60);
  sec_ = twoDigits(timeCount % 60);
  if (TextField* t = childText("time_txt")) t->text = formatPlayTime(timeCount);
}

}  // namespace keyhole

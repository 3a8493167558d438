/*
 * Carries a puzzle from entry to solved end through scripts on its frames. entry() restores a
 * solved puzzle, waits behind a lid or sockets, or arms the parts; playingFrameEntered() arms them
 * when play happens on a later frame. A family's press handler then calls clickFun1(), which leads
 * through puzzleSuccess() to the delayed reveal(). The puzzlesolved flag decides where a visit
 * starts, while solving_ keeps a success and a skip from both running.
 */
#include "puzzles/PuzzleClip.h"

#include <algorithm>

#include "engine/GameClip.h"
#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

void PuzzleClip::onCreated() {
  const std::string who = puzzles::describe(*this, "puzzle");
  success_.read(*this, defaultDelayMs());
  prerequisites_ = puzzles::FlagCondition::read(params(), "prerequisites", who);
  opener_ = puzzles::positiveParam(*this, "opener");
  if (opener_ != 0 && !Data::open.has(opener_)) {
    log::warn(who + ": params opener names no open flag");
    opener_ = 0;
  }
  for (int n : paramInts("slots")) {
    if (Data::obj_hit.has(n)) {
      sockets_.push_back(n);
    } else {
      log::warn(who + ": params slots names no obj_hit flag " + std::to_string(n));
      sockets_.push_back(0);  // never filled: the puzzle stays behind its sockets
    }
  }
  hotspot_ = paramString("hotspot");
  hotspotSpentBy_ = puzzles::FlagCondition::read(params(), "hotspotSpentBy", who);
  playingFrame_ = puzzles::positiveParam(*this, "playingFrame");
  // The base defaultPlayingFrame() looks at opener_ and sockets_, so both must be settled by now.
  if (playingFrame_ == 0) playingFrame_ = defaultPlayingFrame();
  playingFrame_ = std::min(playingFrame_, totalFrames());
  skip_.attach(
      *this, [this] { return solved(); }, [this] { skipConfirmed(); });

  addFrameScript(1, [this] { entry(); });
  // On frame 1 entry() does this work itself. With 10 frames and playing frame 2, scripts sit on
  // frames 1, 2 and 10; with playing frame 1, on 1 and 10.
  if (playingFrame_ > 1 && playingFrame_ < lastFrame()) {
    addFrameScript(playingFrame_, [this] { playingFrameEntered(); });
  }
  if (lastFrame() > playingFrame_) addFrameScript(lastFrame(), [this] { solvedEnd(); });
}

void PuzzleClip::entry() {
  stop();
  solving_ = false;
  blockedInput_ = false;
  if (playingFrame_ == 1) skip_.setUp();
  if (opener_ != 0) armOpener();
  entrySteps();
  // The frame is tested here and again before arming because entrySteps() or the socket stage may
  // already have moved the clip on.
  if (!sockets_.empty() && playingFrame_ > 1 && currentFrame() == 1) socketStage();
  // The flag has the last word: a solved puzzle ends on its last frame.
  if (solved()) {
    gotoAndStop(lastFrame());
    return;
  }
  if (playingFrame_ == 1 && currentFrame() == 1) armParts();
}

void PuzzleClip::socketStage() {
  bool all = true;
  for (std::size_t i = 0; i < sockets_.size(); ++i) {
    // The test for 0 comes first so that 0 is never used as a flag number. With slots 4 and 7 and
    // only obj_hit4 set, v1 shows its last frame and the clip stays on frame 1.
    if (sockets_[i] == 0 || !Data::obj_hit[sockets_[i]]) {
      all = false;
      continue;
    }
    puzzles::showLastFrame(*this, "v" + std::to_string(i + 1));
  }
  if (all && !solved()) gotoAndStop(playingFrame_);
}

void PuzzleClip::armOpener() {
  DisplayObject* lid = find("mc");
  if (!lid) {
    log::warn(puzzles::describe(*this, "puzzle") + ": no lid mc for movefun" + std::to_string(opener_));
    return;
  }
  puzzles::armTap(*this, *lid, PointerKind::Click, "movefun" + std::to_string(opener_), [this] { movefun(); });
}

void PuzzleClip::movefun() {
  // A lid still shown on a later frame must not push an open puzzle into its reveal.
  if (currentFrame() >= playingFrame_) return;
  puzzles::playsound(*this, "draw");  // playsound plays nothing for "draw": the tap is silent
  puzzles::writeFlag(*this, "open" + std::to_string(opener_));
  play();
}

void PuzzleClip::playingFrameEntered() {
  stop();
  Data::enabletrue();
  if (solved()) {
    gotoAndStop(lastFrame());
    return;
  }
  // A puzzle without a flag never counts as solved, so solving_ is what keeps its parts from being
  // armed again after a success.
  if (!solving_) armParts();
  if (currentFrame() == playingFrame_) skip_.setUp();
}

void PuzzleClip::solvedEnd() {
  stop();
  Data::enabletrue();
  puzzles::hideTakenObjects(*this);
  puzzles::hideSpentPart(*this, hotspot_, hotspotSpentBy_);
  skip_.hide();
}

void PuzzleClip::clickFun1() {
  if (solving_ || solved()) return;
  if (!partsOnTarget() || !prerequisites_.allSet()) return;
  puzzleSuccess();
}

void PuzzleClip::puzzleSuccess() {
  // Set before anything else, so that a further goal test or a skip during the delay returns at
  // once.
  solving_ = true;
  blockedInput_ = blocksInputOnSuccess();
  if (blockedInput_) Data::enablefalse();
  disarmParts();
  success_.useItemsAndSetFlag(*this);
  success_.revealLater(
      *this, [](Clip& c) { static_cast<PuzzleClip&>(c).reveal(); }, blockedInput_);
}

void PuzzleClip::skipConfirmed() {
  if (solving_) return;
  solving_ = true;
  success_.useItemsAndSetFlag(*this);
  // The skip's delay goes into a copy, which leaves success_ as it was read. It passes false
  // because a skip blocks no input.
  PuzzleSuccess later = success_;
  later.delayMs = skipDelayMs();
  later.revealLater(
      *this, [](Clip& c) { static_cast<PuzzleClip&>(c).reveal(); }, false);
}

void PuzzleClip::reveal() {
  if (!success_.revealView.empty()) {
    GameClip* game = puzzles::gameOf(*this);
    if (game && game->hasLabel(success_.revealView)) {
      // Copied before the jump, since going to another view can take this clip off the stage.
      bool unblock = blockedInput_;
      game->gotoAndStop(success_.revealView);
      // The last frame that would have turned input on is never reached.
      if (unblock) Data::enabletrue();
    } else {
      log::warn(puzzles::describe(*this, "puzzle") + ": no view " + success_.revealView + " to reveal");
      if (blockedInput_) Data::enabletrue();
    }
    return;
  }
  // With playing frame 2 and no revealFrame the reveal starts on frame 3. In a two-frame clip the
  // clamp brings that back to 2, the frame already shown, which the next case handles.
  int frame = success_.revealFrame != 0 ? success_.revealFrame : playingFrame_ + 1;
  frame = std::clamp(frame, 1, lastFrame());
  if (frame == currentFrame()) {
    // A jump to the frame shown runs no script: run the playing frame's own, which finds the flag
    // set and goes on to the solved end.
    if (frame == playingFrame_ && frame > 1) {
      playingFrameEntered();
    } else if (!success_.revealStop) {
      play();
    }
    return;
  }
  if (success_.revealStop) {
    gotoAndStop(frame);
  } else {
    gotoAndPlay(frame);
  }
}

void PuzzleClip::pressSound() const { puzzles::playsound(*this, "but2"); }

}  // namespace keyhole

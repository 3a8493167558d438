/*
 * Moves a playhead over a symbol's frames and keeps the placed children in step with it. Playing
 * and jumping both end in arrive(), which drops children whose span is over, creates the entering
 * ones, runs the frame's script and then lets the new children run theirs. Handlers and scripts
 * may jump the same clip in the middle of this, so arrivalSerial_ tells the outer steps that their
 * arrival has been overtaken. A clip needs bind() before buildFirstFrame(), and enterFirstFrame()
 * runs the frame 1 script afterwards. Clips of several frames that play share one list of raw
 * pointers.
 */
#include "platform/display/Clip.h"

#include <algorithm>

#include "platform/core/Dispatch.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole {

namespace {
// Frame thread only, like the whole display tree.
std::vector<Clip*> playingList;
std::vector<Clip*>* startListener = nullptr;
std::uint64_t birthCount = 0;
}  // namespace

Clip::Clip() : birth_(birthCount++) {}

Clip::~Clip() {
  // Takes the clip off playingList, which would otherwise keep a pointer to freed memory.
  setPlaying(false);
  if (startListener) std::erase(*startListener, this);
}

const std::vector<Clip*>& Clip::playingClips() { return playingList; }
void Clip::listenForStarts(std::vector<Clip*>* started) { startListener = started; }
std::uint64_t Clip::births() { return birthCount; }

void Clip::setPlaying(bool playing) {
  playing_ = playing;
  const bool listed = playing && totalFrames() > 1;
  if (listed == (playingSlot_ >= 0)) return;
  if (listed) {
    playingSlot_ = static_cast<int>(playingList.size());
    playingList.push_back(this);
    if (startListener) startListener->push_back(this);
    return;
  }
  // The last clip fills the gap, so removal costs the same at any length: with slots 0 to 2 and
  // this clip in 0, the clip from 2 moves to 0. If this clip is the last one, the moves write to
  // itself, so the -1 has to come after them.
  Clip* last = playingList.back();
  playingList[static_cast<std::size_t>(playingSlot_)] = last;
  last->playingSlot_ = playingSlot_;
  playingList.pop_back();
  playingSlot_ = -1;
}

int Clip::totalFrames() const { return symbol_ ? symbol_->frames : 1; }

std::string Clip::currentLabel() const { return symbol_ ? symbol_->labelAt(frame_) : std::string(); }

int Clip::frameOf(const std::string& label) const { return symbol_ ? symbol_->frameOf(label) : 0; }

std::string Clip::captionNow() const { return look() ? look()->captionAt(frame_) : std::string(); }

std::optional<std::uint32_t> Clip::fillNow() const { return look() ? look()->fillAt(frame_) : std::nullopt; }

void Clip::gotoAndStop(int frame) {
  setPlaying(false);
  goTo(frame);
}

int Clip::labelledFrame(const std::string& label) const {
  int frame = frameOf(label);
  if (frame == 0) throw MissingLabel(nameForMessages() + ": " + label);
  return frame;
}

void Clip::gotoAndStop(const std::string& label) { gotoAndStop(labelledFrame(label)); }

void Clip::gotoAndPlay(int frame) {
  // Set before the jump, so that a stop() in the target frame's script has the last word.
  setPlaying(true);
  goTo(frame);
}

void Clip::gotoAndPlay(const std::string& label) { gotoAndPlay(labelledFrame(label)); }

void Clip::nextFrame() {
  setPlaying(false);
  if (frame_ < totalFrames()) arrive(frame_ + 1);
}

void Clip::prevFrame() {
  setPlaying(false);
  if (frame_ > 1) arrive(frame_ - 1);
}

void Clip::goTo(int frame) {
  // With 10 frames, 14 lands on 10 and 0 on 1. The clamp needs totalFrames() to be at least 1.
  frame = std::clamp(frame, 1, totalFrames());
  if (frame == frame_) return;  // the frame shown: no rebuild, no script
  arrive(frame);
}

void Clip::advance() {
  int total = totalFrames();
  if (!playing_ || total <= 1 || destroyed()) return;
  arrive(frame_ == total ? 1 : frame_ + 1);
}

void Clip::addFrameScript(int frame, std::function<void()> script) {
  if (!script) {
    clearFrameScript(frame);
    return;
  }
  // The domain kept is the one that adds the script, which dropDomain() matches; runScript() runs
  // it under the clip's own domain.
  scripts_[frame] = Script{std::move(script), domain::current()};
}

void Clip::clearFrameScript(int frame) { scripts_.erase(frame); }

void Clip::bind(const SymbolDef* symbol, std::shared_ptr<const SymbolLibrary> library) {
  symbol_ = symbol;
  library_ = std::move(library);
  frame_ = 1;
  // Comes after symbol_ is set, because totalFrames() reads it.
  setPlaying(totalFrames() > 1);
}

int Clip::placementOf(const DisplayObject* child) const {
  for (const Placed& p : placed_)
    if (p.raw == child) return p.index;
  return -1;
}

void Clip::buildFirstFrame() {
  if (!symbol_ || !library_ || !placed_.empty()) return;
  // Frames count from 1, so coming from 0 makes placements that hold frame 1 but not 0 count as
  // entering.
  createEntering(0, 1);
}

void Clip::destroyLeaving(int frame) {
  if (!symbol_) return;
  // Collected first and removed in a second pass: removeChild() can run handlers that jump this
  // clip, and that would change placed_ under the iterator.
  std::vector<std::shared_ptr<DisplayObject>> leaving;
  for (auto it = placed_.begin(); it != placed_.end();) {
    if (symbol_->placements[static_cast<std::size_t>(it->index)].spans(frame)) {
      ++it;
      continue;
    }
    if (auto object = it->object.lock()) leaving.push_back(std::move(object));
    it = placed_.erase(it);
  }
  for (auto& object : leaving) {
    if (object->parent() == this) {
      removeChild(object.get());
    } else if (object->parent() != nullptr) {
      continue;  // code moved it elsewhere: its new parent owns it now
    }
    object->markDestroyed();
  }
}

std::vector<std::weak_ptr<DisplayObject>> Clip::createEntering(int from, int frame) {
  std::vector<std::weak_ptr<DisplayObject>> created;
  if (!symbol_ || !library_) return created;
  const int serial = arrivalSerial_;
  const auto& placements = symbol_->placements;
  for (std::size_t i = 0; i < placements.size(); ++i) {
    const Placement& p = placements[i];
    // A placement on frames 3 to 8 is created when going from 2 to 5 but skipped from 5 to 7, so a
    // child that code took out in between does not come back.
    if (!p.spans(frame) || p.spans(from)) continue;
    if (std::any_of(placed_.begin(), placed_.end(), [&](const Placed& e) { return e.index == int(i); })) continue;
    std::shared_ptr<DisplayObject> child = library_->create(p);
    if (!child) continue;
    // Depth: below the first child placed later in the list, else above the last placed earlier.
    int at = -1, after = -1;
    const auto& kids = children();
    for (std::size_t k = 0; k < kids.size(); ++k) {
      int index = placementOf(kids[k].get());
      if (index < 0) continue;
      if (index > int(i)) {
        at = int(k);
        break;
      }
      after = int(k);
    }
    // For placement 1 among children [placement 0, one added by code, placement 2] this gives 2,
    // just below placement 2. Without placement 2 it gives 1, below the child added by code.
    if (at < 0) at = after + 1;
    // Recorded before addChildAt(), whose handlers may jump the clip: destroyLeaving() in that
    // arrival has to find this child.
    placed_.push_back(Placed{int(i), child.get(), child});
    created.push_back(child);
    addChildAt(child, at);
    // An added-to-stage handler jumped this clip: that arrival built its own children.
    if (arrivalSerial_ != serial) break;
  }
  return created;
}

void Clip::runScript(int frame, int serial) {
  auto it = scripts_.find(frame);
  if (it == scripts_.end()) return;
  // Not started when the clip has meanwhile left this arrival or been destroyed.
  if (destroyed() || frame_ != frame || arrivalSerial_ != serial) return;
  std::shared_ptr<DisplayObject> self = weak_from_this().lock();  // alive until the script returns
  std::function<void()> fn = it->second.fn;                       // the script may replace itself
  std::string where = "frame script of " + nameForMessages() + " frame " + std::to_string(frame);
  guarded(domain(), where.c_str(), fn);
}

void Clip::arrive(int frame) {
  std::shared_ptr<DisplayObject> self = weak_from_this().lock();
  const int from = frame_;
  frame_ = frame;
  const int serial = ++arrivalSerial_;
  entered_ = true;
  destroyLeaving(frame);
  std::vector<std::weak_ptr<DisplayObject>> created = createEntering(from, frame);
  runScript(frame, serial);
  // Runs even if the script jumped elsewhere; children destroyed by that jump are skipped.
  enterChildren(created);
}

void Clip::enterChildren(const std::vector<std::weak_ptr<DisplayObject>>& fresh) {
  for (auto& weak : fresh) {
    auto child = weak.lock();
    if (!child || child->destroyed()) continue;
    if (Clip* clip = child->asClip()) clip->enterFirstFrame();
  }
}

void Clip::enterFirstFrame() {
  if (entered_ || destroyed()) return;
  entered_ = true;
  if (arrivalSerial_ != 0 || frame_ != 1) return;
  std::shared_ptr<DisplayObject> self = weak_from_this().lock();
  std::vector<std::weak_ptr<DisplayObject>> fresh;
  // Copied before the script runs, since a jump in it changes placed_.
  for (const Placed& p : placed_) fresh.push_back(p.object);
  runScript(1, 0);
  enterChildren(fresh);
}

void Clip::dropDomain(DomainId id) {
  DisplayObject::dropDomain(id);
  for (auto it = scripts_.begin(); it != scripts_.end();) {
    // A script that is running right now goes on to its end, because runScript() calls a copy.
    if (it->second.domain == id) it = scripts_.erase(it);
    else ++it;
  }
}

}  // namespace keyhole

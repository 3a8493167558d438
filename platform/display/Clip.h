#pragma once
// A timeline clip: numbered frames from 1, labels, frame scripts and the children its symbol places
// on each frame. Arrival rules (see the design's timeline semantics): a frame's script runs on every
// arrival by playing or by a jump; a jump runs only the target frame's script and is synchronous;
// a jump to the frame shown changes nothing; children whose span leaves are destroyed, new ones are
// created on their frame 1 and run their scripts after the parent's. Owned by its parent.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/timeline/Symbol.h"

namespace keyhole {

class SymbolLibrary;

class Clip : public Container {
 public:
  Clip();
  ~Clip() override;

  // --- playhead ---
  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& label);  // throws MissingLabel for an unknown label
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& label);
  void play() { setPlaying(true); }
  void stop() { setPlaying(false); }
  void nextFrame();  // stops, then goes one on (stays on the last frame)
  void prevFrame();  // stops, then goes one back (stays on frame 1)
  bool isPlaying() const { return playing_; }
  int currentFrame() const { return frame_; }
  int totalFrames() const;
  std::string currentLabel() const;             // label of the last labelled frame at or before this one
  int frameOf(const std::string& label) const;  // 0 when the clip has no such label
  bool hasLabel(const std::string& label) const { return frameOf(label) != 0; }

  // One script per frame; adding again replaces it. Runs in the clip's domain, guarded.
  void addFrameScript(int frame, std::function<void()> script);
  void clearFrameScript(int frame);

  // The symbol the clip was made from (null for a clip made in code: one frame, no placements).
  const SymbolDef* symbol() const { return symbol_; }
  const SymbolLibrary* library() const { return library_.get(); }

  // Looks for the current frame (per-frame captions and fills).
  std::string captionNow() const;
  std::optional<std::uint32_t> fillNow() const;

  // --- for subclasses ---
  // Called once after construction and the frame-1 children were built, before any script runs:
  // register frame scripts and read params here.
  virtual void onCreated() {}

  // --- for the runtime ---
  void bind(const SymbolDef* symbol, std::shared_ptr<const SymbolLibrary> library);
  void buildFirstFrame();  // creates the frame-1 children (no scripts)
  void enterFirstFrame();  // runs frame 1's arrival scripts (own, then the new children's)
  void advance();          // one tick: a playing clip goes on by one frame (wraps to 1)
  Clip* asClip() override { return this; }
  void dropDomain(DomainId id) override;  // also drops frame scripts the domain added

  // --- for the stage's tick ---
  // Every clip that plays and has more than one frame, wherever it is (in no order): kept as clips
  // start, stop and go, so that a tick need not walk the whole tree to find them.
  static const std::vector<Clip*>& playingClips();
  // While set, a clip that starts playing is also appended to `started` (the stage's advance
  // listens so); null stops it. A clip that goes away is taken out of it.
  static void listenForStarts(std::vector<Clip*>* started);
  // Creation order of clips: a clip with birth() >= a count read earlier was made since.
  std::uint64_t birth() const { return birth_; }
  static std::uint64_t births();

 private:
  struct Script {
    std::function<void()> fn;
    DomainId domain;
  };
  struct Placed {
    int index;           // into symbol_->placements
    DisplayObject* raw;  // identity only
    std::weak_ptr<DisplayObject> object;
  };

  void setPlaying(bool playing);
  void goTo(int frame);
  void arrive(int frame);  // arrival at a frame with the rules above
  void runScript(int frame, int serial);
  // Runs the first-frame arrival of each newly created child still alive, in depth order.
  void enterChildren(const std::vector<std::weak_ptr<DisplayObject>>& fresh);
  int labelledFrame(const std::string& label) const;  // throws MissingLabel for an unknown label
  // Creates the placements that hold `frame` but not `from`, at their depths; returns them.
  std::vector<std::weak_ptr<DisplayObject>> createEntering(int from, int frame);
  void destroyLeaving(int frame);
  int placementOf(const DisplayObject* child) const;  // -1 for children added by code

  const SymbolDef* symbol_ = nullptr;
  std::shared_ptr<const SymbolLibrary> library_;
  int frame_ = 1;
  bool playing_ = false;  // made in code: one frame; bind() starts a clip of several frames
  bool entered_ = false;  // frame 1's arrival ran (or an arrival made it moot)
  std::map<int, Script> scripts_;
  std::vector<Placed> placed_;
  int arrivalSerial_ = 0;  // bumps on every arrival: detects a script whose frame was left
  std::uint64_t birth_;
  int playingSlot_ = -1;  // index in playingClips(), -1 when not listed
};

using ClipPtr = std::shared_ptr<Clip>;

}  // namespace keyhole

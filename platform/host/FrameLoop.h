#pragma once
// One tick of the app, in the design's order: queued input (pointer, keys, lifecycle), then the
// service polls (fetches, network monitor, adverts), then due delays and timers, then tweens, then
// every playing clip advances, then enter-frame listeners, then dirty stores are handed to be saved
// (the end of the event turn; with background writes the tick does not wait for the disk), then
// rendering (window only; the window saves after its frames instead, see setSaveAfterFrame). Input queued during a tick
// waits for the next one. Virtual time: tick k runs at k frames (24 per second). Owned by the front end.

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/display/Events.h"

namespace keyhole {

// What one tick drives; any pointer but stage and scheduler may be null.
struct FrameServices {
  Stage* stage = nullptr;
  Scheduler* scheduler = nullptr;
  Tweens* tweens = nullptr;
  StoreRegistry* stores = nullptr;
  Lifecycle* lifecycle = nullptr;
  HttpFetch* fetch = nullptr;
  Reachability* reachability = nullptr;

  // The runtime's services of these kinds, so a front end names its services once.
  static FrameServices of(const Runtime& runtime);
};

class FrameLoop {
 public:
  explicit FrameLoop(FrameServices services);
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // --- input queue (stage coordinates) ---
  void queuePointerDown(double x, double y);
  void queuePointerMove(double x, double y);
  void queuePointerUp(double x, double y);
  void queuePointerLeave();
  void queueKey(Key key);
  void queueActivate();
  void queueDeactivate();
  void queueIdle();
  std::size_t queued() const { return queue_.size(); }

  // Further services polled every tick after the input (the advert service's poll, say).
  void addPoll(std::string name, std::function<void()> poll);
  // Work for the frame thread's spare time between ticks (the window runs it when the next tick
  // is not due soon; headless runs never do).
  void addSpareTime(std::string name, std::function<void()> work);
  void runSpareTime();
  // Called at the end of each tick (the window draws here).
  void setRender(std::function<void()> render) { render_ = std::move(render); }
  // The window ends its event turn after the frame is shown: its ticks leave the dirty stores to
  // it, and it hands them to be saved (saveStores) once the turn's frames are drawn, so a save
  // never holds up a frame. Headless runs save at the end of each tick.
  void setSaveAfterFrame(bool on) { saveAfterFrame_ = on; }
  void saveStores();
  // Headless runs: before polling the fetches, wait up to this long (real time) for network
  // activity while a transfer is under way, so a loopback server answers within a script's few
  // virtual frames. 0 (the window) never blocks.
  void setNetworkWait(std::chrono::milliseconds wait) { networkWait_ = wait; }

  void tick();
  // Runs as many ticks as fit into `ms` more of virtual time (remainders carry over).
  void advanceMs(double ms);
  void runFrames(long long n);

  long long ticks() const { return ticks_; }
  double now() const;  // virtual ms of the last tick
  double frameMs() const;

  // The back key's default action (nobody prevented it), the window closed, or the app asked to
  // end through the lifecycle.
  bool quitRequested() const;
  void requestQuit() { quit_ = true; }

  // Services, for the front ends and the play runner.
  const FrameServices& services() const { return services_; }

 private:
  struct PointerDown {
    double x, y;
  };
  struct PointerMove {
    double x, y;
  };
  struct PointerUp {
    double x, y;
  };
  struct PointerLeave {};
  struct KeyPress {
    Key key;
  };
  struct Activate {};
  struct Deactivate {};
  struct GoIdle {};
  using Input = std::variant<PointerDown, PointerMove, PointerUp, PointerLeave, KeyPress, Activate, Deactivate, GoIdle>;

  // `previous`: the input run just before in the same turn, if any.
  void runInput(const Input& input, const Input* previous);

  FrameServices services_;
  std::deque<Input> queue_;
  std::vector<std::pair<std::string, std::function<void()>>> polls_;
  std::vector<std::pair<std::string, std::function<void()>>> spare_;
  std::function<void()> render_;
  long long ticks_ = 0;
  bool saveAfterFrame_ = false;
  std::chrono::milliseconds networkWait_{0};
  double pendingMs_ = 0;  // virtual time asked for but not yet a whole tick
  bool quit_ = false;
};

}  // namespace keyhole

#pragma once
// The frame clock (24 frames per second), one-shot delays and repeating timers, on a virtual clock
// the front end advances (by real time in a window, by script in tests). Callbacks run in the domain
// that registered them; cancelling a domain drops (and destroys) its callbacks. Owned by the front end.

#include <cstdint>
#include <functional>
#include <memory>

namespace keyhole {

class DisplayObject;

class Scheduler {
 public:
  using Id = std::uint64_t;

  explicit Scheduler(double fps = 24);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  double fps() const;
  double frameMs() const;  // 1000 / fps
  double now() const;      // virtual milliseconds since start

  // A one-shot delay that runs whatever happened to the clip that set it (the game's reveal delays
  // and grouped checks). 0 ms runs after the current handler returns, in the same tick.
  Id delay(double ms, std::function<void()> fn);
  // A one-shot delay bound to an object: dropped if the object is destroyed first.
  Id delay(double ms, const std::shared_ptr<DisplayObject>& owner, std::function<void()> fn);
  // A repeating timer (every `ms`, first run after `ms`); optionally bound to an object.
  Id every(double ms, std::function<void()> fn, std::weak_ptr<DisplayObject> owner = {});
  void cancel(Id id);
  bool pending(Id id) const;

  // --- for the front end ---
  void setNow(double ms);  // moves the clock forward (never back)
  void runDue();           // runs every due callback in time order (also ones that become due
                           // while running: a 0 ms delay set by a delay runs too)

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace keyhole

#pragma once
// The app's lifecycle events: idle after a threshold without input (40 s by default, virtual time)
// and user-present on the next input; activate and deactivate (window focus, play scripts); network
// changes (forwarded from the reachability monitor). Listeners are tagged with the current domain
// and dropped when it is cancelled. The front end owns it (Runtime::lifecycle) and feeds it from the
// frame loop's input phase.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Domain.h"

namespace keyhole {

enum class LifecycleEvent { Idle, UserPresent, Activate, Deactivate, NetworkChange };

const char* toString(LifecycleEvent event);

class Lifecycle {
 public:
  static constexpr double kDefaultIdleMs = 40000;

  Lifecycle();
  ~Lifecycle();
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  // Adding a key that is already there for the same event changes nothing. Listeners run guarded,
  // in the domain that added them, in the order they were added.
  void addListener(LifecycleEvent event, const std::string& key, std::function<void()> fn);
  void removeListener(LifecycleEvent event, const std::string& key);
  bool hasListener(LifecycleEvent event, const std::string& key) const;

  void setIdleThresholdMs(double ms);
  double idleThresholdMs() const { return idleMs_; }

  bool idle() const { return idle_; }
  bool active() const { return active_; }

  // Runs after the deactivate listeners (the front end flushes the stores here).
  void setAfterDeactivate(std::function<void()> fn) { afterDeactivate_ = std::move(fn); }

  // The app asks to end: the front end ends the run after the tick that asked.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- for the front end, in the input phase ---
  // A pointer or key input at virtual time `now`: user-present first when idle.
  void noteInput(double now);
  // Turns idle once `now` is the threshold past the last input (or the start).
  void checkIdle(double now);
  // Turns idle now (play scripts' `idle`); nothing when already idle.
  void forceIdle(double now);
  // Focus changes; a repeat of the current state changes nothing.
  void activate();
  void deactivate();
  void networkChanged();

 private:
  struct Listener {
    LifecycleEvent event;
    std::string key;
    std::function<void()> fn;
    DomainId domain;
    bool removed = false;
  };
  void fire(LifecycleEvent event);
  void dropDomain(DomainId id);
  void compact();  // drops removed listeners unless a walk is on

  std::vector<Listener> listeners_;
  int firing_ = 0;
  double idleMs_ = kDefaultIdleMs;
  double lastInput_ = 0;
  bool idle_ = false;
  bool active_ = true;
  bool quitRequested_ = false;
  std::function<void()> afterDeactivate_;
  int cancellerToken_ = 0;
};

}  // namespace keyhole

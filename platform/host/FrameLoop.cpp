#include "platform/host/FrameLoop.h"

#include <cmath>

#include "platform/core/Dispatch.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/host/Lifecycle.h"
#include "platform/net/HttpFetch.h"
#include "platform/net/Reachability.h"
#include "platform/store/StoreRegistry.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweens.h"

namespace keyhole {

FrameServices FrameServices::of(const Runtime& r) {
  return FrameServices{r.stage, r.scheduler, r.tweens, r.stores, r.lifecycle, r.fetch, r.reachability};
}

FrameLoop::FrameLoop(FrameServices services) : services_(services) {}
FrameLoop::~FrameLoop() = default;

void FrameLoop::queuePointerDown(double x, double y) { queue_.push_back(PointerDown{x, y}); }
void FrameLoop::queuePointerMove(double x, double y) { queue_.push_back(PointerMove{x, y}); }
void FrameLoop::queuePointerUp(double x, double y) { queue_.push_back(PointerUp{x, y}); }
void FrameLoop::queuePointerLeave() { queue_.push_back(PointerLeave{}); }
void FrameLoop::queueKey(Key key) { queue_.push_back(KeyPress{key}); }
void FrameLoop::queueActivate() { queue_.push_back(Activate{}); }
void FrameLoop::queueDeactivate() { queue_.push_back(Deactivate{}); }
void FrameLoop::queueIdle() { queue_.push_back(GoIdle{}); }

void FrameLoop::addPoll(std::string name, std::function<void()> poll) {
  polls_.emplace_back(std::move(name), std::move(poll));
}

void FrameLoop::addSpareTime(std::string name, std::function<void()> work) {
  spare_.emplace_back(std::move(name), std::move(work));
}

void FrameLoop::runSpareTime() {
  for (auto& [name, work] : spare_) guarded(kAppDomain, name.c_str(), work);
}

bool FrameLoop::quitRequested() const { return quit_ || (services_.lifecycle && services_.lifecycle->quitRequested()); }

double FrameLoop::frameMs() const { return services_.scheduler->frameMs(); }
double FrameLoop::now() const { return static_cast<double>(ticks_) * frameMs(); }

void FrameLoop::runInput(const Input& input, const Input* previous) {
  Stage& stage = *services_.stage;
  Lifecycle* life = services_.lifecycle;
  const double t = now();
  auto userInput = [&] {
    if (life) life->noteInput(t);
  };
  std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, PointerDown>) {
          userInput();
          stage.pointerDown(e.x, e.y);
        } else if constexpr (std::is_same_v<E, PointerMove>) {
          userInput();
          stage.pointerMove(e.x, e.y);
        } else if constexpr (std::is_same_v<E, PointerUp>) {
          userInput();
          // Straight after its press in the same turn, nothing but the press ran in between.
          const auto* down = previous ? std::get_if<PointerDown>(previous) : nullptr;
          stage.pointerUp(e.x, e.y, down && down->x == e.x && down->y == e.y);
        } else if constexpr (std::is_same_v<E, PointerLeave>) {
          stage.pointerLeave();
        } else if constexpr (std::is_same_v<E, KeyPress>) {
          userInput();
          bool prevented = stage.keyDown(e.key);
          if (e.key == Key::Back && !prevented) quit_ = true;
        } else if constexpr (std::is_same_v<E, Activate>) {
          if (life) life->activate();
        } else if constexpr (std::is_same_v<E, Deactivate>) {
          if (life) life->deactivate();
        } else if constexpr (std::is_same_v<E, GoIdle>) {
          if (life) life->forceIdle(t);
        }
      },
      input);
}

void FrameLoop::tick() {
  ++ticks_;
  const double t = now();
  services_.scheduler->setNow(t);

  // Input: only what was queued before this tick; handlers that queue more wait for the next one.
  // (A tick without input makes no batch: an empty queue costs nothing.)
  if (!queue_.empty()) {
    std::deque<Input> batch;
    batch.swap(queue_);
    const Input* previous = nullptr;
    for (const auto& input : batch) {
      // Any throw is caught here: one bad event must not stop the loop.
      guarded(kAppDomain, "input", [&] { runInput(input, previous); });
      previous = &input;
    }
  }
  if (services_.lifecycle) services_.lifecycle->checkIdle(t);

  if (services_.fetch) {
    if (networkWait_.count() > 0 && services_.fetch->activeCount() > 0) {
      services_.fetch->waitForActivity(networkWait_);
    }
    guarded(kAppDomain, "fetch poll", [&] { services_.fetch->poll(); });
  }
  if (services_.reachability) {
    guarded(kAppDomain, "network poll", [&] { services_.reachability->poll(); });
  }
  for (auto& [name, poll] : polls_) guarded(kAppDomain, name.c_str(), poll);

  // A 0 ms delay runs after the handler that set it, in the same tick: drain again after each
  // phase that runs game code (only delays that are due now run; the rest keep their time).
  services_.scheduler->runDue();
  if (services_.tweens) services_.tweens->update();
  services_.scheduler->runDue();
  services_.stage->advanceClips();
  services_.scheduler->runDue();
  services_.stage->runEnterFrame();
  services_.scheduler->runDue();
  if (!saveAfterFrame_) saveStores();
  if (render_) render_();
}

void FrameLoop::saveStores() {
  if (services_.stores) services_.stores->saveDirty();
}

void FrameLoop::advanceMs(double ms) {
  if (!(ms > 0)) return;
  pendingMs_ += ms;
  const double frame = frameMs();
  // A little slack so that 1000 ms at 24 fps is exactly 24 ticks despite rounding.
  while (pendingMs_ + 1e-6 >= frame) {
    pendingMs_ -= frame;
    tick();
  }
  if (pendingMs_ < 0) pendingMs_ = 0;
}

void FrameLoop::runFrames(long long n) {
  for (long long i = 0; i < n; ++i) tick();
}

}  // namespace keyhole

/*
 * Moves display object properties over time. fromTo records an entry stamped with the scheduler's
 * time and the current domain, and update derives each value from that start time rather than
 * adding steps, so uneven ticks do not accumulate error. Entries leave by completing, by being
 * killed or replaced, or when their domain is cancelled; only completion runs the callback.
 */
#include "platform/tween/Tweens.h"

#include <map>
#include <vector>

#include "platform/core/Dispatch.h"
#include "platform/core/Domain.h"
#include "platform/display/DisplayObject.h"
#include "platform/time/Scheduler.h"

namespace keyhole {
namespace {

double field(const DisplayObject& o, TweenProperty p) {
  switch (p) {
    case TweenProperty::X:
      return o.x;
    case TweenProperty::Y:
      return o.y;
    case TweenProperty::Alpha:
      return o.alpha;
    case TweenProperty::ScaleX:
      return o.scaleX;
    case TweenProperty::ScaleY:
      return o.scaleY;
    case TweenProperty::Rotation:
      return o.rotation;
  }
  return o.x;
}

// Through the properties' own assignment, so that moves count as changes of the tree.
void setField(DisplayObject& o, TweenProperty p, double value) {
  switch (p) {
    case TweenProperty::X:
      o.x = value;
      return;
    case TweenProperty::Y:
      o.y = value;
      return;
    case TweenProperty::Alpha:
      o.alpha = value;
      return;
    case TweenProperty::ScaleX:
      o.scaleX = value;
      return;
    case TweenProperty::ScaleY:
      o.scaleY = value;
      return;
    case TweenProperty::Rotation:
      o.rotation = value;
      return;
  }
}

}  // namespace

struct Tweens::Impl {
  // The shared target keeps the object alive until the entry is erased.
  struct Entry {
    std::shared_ptr<DisplayObject> target;
    TweenProperty property;
    double begin, end, start, ms;
    Ease ease;
    std::function<void()> onComplete;
    DomainId domain;
  };
  const Scheduler& clock;
  Id nextId = 1;
  std::map<Id, Entry> entries;  // ordered by id: older tweens update first
  int cancellerToken = 0;

  explicit Impl(const Scheduler& c) : clock(c) {}

  // erase returns the following iterator, so the walk stays valid while entries are removed.
  void dropDomain(DomainId d) {
    for (auto it = entries.begin(); it != entries.end();)
      it = it->second.domain == d ? entries.erase(it) : std::next(it);
  }
};

Tweens::Tweens(const Scheduler& clock) : impl_(std::make_unique<Impl>(clock)) {
  Impl* impl = impl_.get();
  // The lambda holds the bare Impl address, which stays the same for the life of this object; the
  // destructor must therefore remove the canceller before impl_ is freed.
  impl_->cancellerToken = domain::addCanceller([impl](DomainId d) { impl->dropDomain(d); });
}

Tweens::~Tweens() { domain::removeCanceller(impl_->cancellerToken); }

Tweens::Id Tweens::to(const std::shared_ptr<DisplayObject>& target, TweenProperty property, double end, double ms,
                      Ease ease, std::function<void()> onComplete) {
  // Checked here as well as in fromTo, because field dereferences the target first.
  if (!target) return 0;
  return fromTo(target, property, field(*target, property), end, ms, ease, std::move(onComplete));
}

Tweens::Id Tweens::fromTo(const std::shared_ptr<DisplayObject>& target, TweenProperty property, double begin,
                          double end, double ms, Ease ease, std::function<void()> onComplete) {
  DomainId d = domain::current();
  // Id 0 means that no tween was started; real ids count up from 1.
  if (!target || !domain::alive(d)) return 0;
  killOf(target.get(), property);  // a new tween on a property replaces the running one
  // The begin value shows at once, without waiting for the next update.
  setField(*target, property, begin);
  Id id = impl_->nextId++;
  impl_->entries.emplace(id, Impl::Entry{target, property, begin, end, impl_->clock.now(), ms < 0 ? 0 : ms, ease,
                                         std::move(onComplete), d});
  return id;
}

void Tweens::kill(Id id) { impl_->entries.erase(id); }

void Tweens::killOf(const DisplayObject* target, std::optional<TweenProperty> property) {
  auto& entries = impl_->entries;
  for (auto it = entries.begin(); it != entries.end();) {
    bool match = it->second.target.get() == target && (!property || it->second.property == *property);
    it = match ? entries.erase(it) : std::next(it);
  }
}

bool Tweens::running(Id id) const { return impl_->entries.count(id) != 0; }
std::size_t Tweens::count() const { return impl_->entries.size(); }

void Tweens::update() {
  const double now = impl_->clock.now();
  // Callbacks may start or kill tweens, so the ids are copied first and looked up again one by
  // one. A tween started by a callback waits for the next update.
  std::vector<Id> ids;
  ids.reserve(impl_->entries.size());
  for (auto& [id, e] : impl_->entries) ids.push_back(id);
  for (Id id : ids) {
    auto it = impl_->entries.find(id);  // an earlier completion may have killed it
    if (it == impl_->entries.end()) continue;
    Impl::Entry& e = it->second;
    // A zero duration counts as finished, which also avoids dividing by zero. For a tween from 0
    // to 200 over 400 ms, 100 ms in, t is 0.25; QuadOut turns that into 0.4375 and the property
    // becomes 87.5.
    double t = e.ms <= 0 ? 1 : (now - e.start) / e.ms;
    if (t < 1) {
      setField(*e.target, e.property, e.begin + (e.end - e.begin) * applyEase(e.ease, t));
      continue;
    }
    // The end value is written directly, so no rounding from the easing remains.
    setField(*e.target, e.property, e.end);
    // The entry is moved out and erased before its callback runs: running(id) is already false
    // there, and the callback can start a new tween on the same property without touching this
    // one. The moved copy keeps the target alive meanwhile.
    Impl::Entry done = std::move(e);
    impl_->entries.erase(it);
    guarded(done.domain, "tween end", done.onComplete);
  }
}

}  // namespace keyhole

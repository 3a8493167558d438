/*
 * Runs callbacks against a clock that moves only through setNow, so the caller advances the time
 * and then calls runDue. One container holds the callbacks by id, the other orders those ids by
 * due time and then by order of arrival. runDue takes ids from the front, drops those whose bound
 * owner or domain is gone, and calls the rest through guarded with their domain. A canceller
 * registered by the constructor removes a domain's entries when that domain is cancelled.
 */
#include "platform/time/Scheduler.h"

#include <map>
#include <unordered_map>
#include <utility>

#include "platform/core/Dispatch.h"
#include "platform/core/Domain.h"
#include "platform/display/DisplayObject.h"

namespace keyhole {

struct Scheduler::Impl {
  struct Entry {
    double due = 0;
    double interval = 0;  // 0: one-shot
    std::function<void()> fn;
    DomainId domain = kAppDomain;
    bool bound = false;  // dropped once the owner is gone or destroyed
    std::weak_ptr<DisplayObject> owner;
    std::uint64_t order = 0;
  };

  double fps = 24;
  double now = 0;
  Id nextId = 1;
  std::uint64_t nextOrder = 1;
  std::unordered_map<Id, Entry> entries;
  // The key repeats due and order from the entry. Whoever changes those fields must queue the
  // entry anew, or remove will not find its key.
  std::map<std::pair<double, std::uint64_t>, Id> queue;  // (due, order) -> id: time order, then FIFO
  int cancellerToken = 0;

  // Returns 0 when there is no callback or the current domain is not alive; ids start at 1, so 0
  // never names an entry. Negative delays count as 0.
  Id add(double ms, double interval, std::function<void()> fn, bool bound, std::weak_ptr<DisplayObject> owner) {
    DomainId d = domain::current();
    if (!fn || !domain::alive(d)) return 0;
    if (ms < 0) ms = 0;
    Id id = nextId++;
    Entry e;
    e.due = now + ms;
    e.interval = interval;
    e.fn = std::move(fn);
    e.domain = d;
    e.bound = bound;
    e.owner = std::move(owner);
    e.order = nextOrder++;
    queue.emplace(std::make_pair(e.due, e.order), id);
    entries.emplace(id, std::move(e));
    return id;
  }

  void remove(Id id) {
    auto it = entries.find(id);
    if (it == entries.end()) return;
    // Finds nothing when a repeating timer cancels itself while running, because runDue has
    // already taken its key out; erasing the entry is then enough to stop it.
    queue.erase({it->second.due, it->second.order});
    entries.erase(it);
  }

  void dropDomain(DomainId d) {
    // Ids are gathered first because remove erases from the map being walked, which would
    // invalidate the loop's iterator.
    std::vector<Id> doomed;
    // Also entries bound to the domain's objects, or to objects already gone: their weak
    // references must go while a package's code is still loaded (see Stage::dropDomain).
    for (auto& [id, e] : entries) {
      bool ownerStale = false;
      if (e.bound) {
        auto owner = e.owner.lock();
        ownerStale = !owner || owner->domain() == d;
      }
      if (e.domain == d || ownerStale) doomed.push_back(id);
    }
    for (Id id : doomed) remove(id);
  }
};

Scheduler::Scheduler(double fps) : impl_(std::make_unique<Impl>()) {
  // The fallback for zero or negative rates also keeps frameMs from dividing by zero.
  impl_->fps = fps > 0 ? fps : 24;
  Impl* impl = impl_.get();
  impl_->cancellerToken = domain::addCanceller([impl](DomainId d) { impl->dropDomain(d); });
}

// Unregisters before impl_ is destroyed, since the canceller holds a raw pointer to it.
Scheduler::~Scheduler() { domain::removeCanceller(impl_->cancellerToken); }

double Scheduler::fps() const { return impl_->fps; }
double Scheduler::frameMs() const { return 1000.0 / impl_->fps; }
double Scheduler::now() const { return impl_->now; }

Scheduler::Id Scheduler::delay(double ms, std::function<void()> fn) {
  return impl_->add(ms, 0, std::move(fn), false, {});
}

Scheduler::Id Scheduler::delay(double ms, const std::shared_ptr<DisplayObject>& owner, std::function<void()> fn) {
  return impl_->add(ms, 0, std::move(fn), true, owner);
}

Scheduler::Id Scheduler::every(double ms, std::function<void()> fn, std::weak_ptr<DisplayObject> owner) {
  if (ms <= 0) ms = 1;  // a zero interval would never let the tick end
  // The default empty owner counts as expired, which leaves the timer unbound.
  bool bound = !owner.expired();
  return impl_->add(ms, ms, std::move(fn), bound, std::move(owner));
}

void Scheduler::cancel(Id id) { impl_->remove(id); }

bool Scheduler::pending(Id id) const { return impl_->entries.count(id) != 0; }

void Scheduler::setNow(double ms) {
  if (ms > impl_->now) impl_->now = ms;
}

void Scheduler::runDue() {
  Impl& s = *impl_;
  while (!s.queue.empty()) {
    auto first = s.queue.begin();
    // The queue is sorted by due time, so the first entry in the future ends the pass.
    if (first->first.first > s.now) break;
    Id id = first->second;
    s.queue.erase(first);
    auto it = s.entries.find(id);
    if (it == s.entries.end()) continue;
    Impl::Entry& e = it->second;

    bool ownerGone = false;
    if (e.bound) {
      auto owner = e.owner.lock();
      ownerGone = !owner || owner->destroyed();
    }
    if (ownerGone || !domain::alive(e.domain)) {
      s.entries.erase(it);
      continue;
    }

    // Copied out because the one-shot branch erases the entry before the call.
    DomainId d = e.domain;
    if (e.interval <= 0) {
      // One-shot: take it out before it runs, so it may re-arm or cancel freely.
      std::function<void()> fn = std::move(e.fn);
      s.entries.erase(it);
      guarded(d, "delay", fn);
    } else {
      // Repeating: keep the entry; it may cancel itself while it runs.
      std::function<void()> fn = e.fn;
      // Runs a copy, so that a callback cancelling its own timer does not destroy the function
      // being executed.
      guarded(d, "timer", fn);
      // Looked up afresh: the callback may have cancelled this timer, or added others and so
      // invalidated the old iterator.
      auto again = s.entries.find(id);
      if (again != s.entries.end()) {
        again->second.due += again->second.interval;
        // Missed runs are skipped, not made up. With interval 100, due 200 and now 450, the sum
        // 300 is already past, so the next run is at 550.
        if (again->second.due <= s.now) again->second.due = s.now + again->second.interval;
        // A new order number puts the timer behind callbacks already queued for the same time.
        again->second.order = s.nextOrder++;
        s.queue.emplace(std::make_pair(again->second.due, again->second.order), id);
      }
    }
  }
}

}  // namespace keyhole

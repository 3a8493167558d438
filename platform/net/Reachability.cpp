#include "platform/net/Reachability.h"

#include "platform/core/Dispatch.h"

namespace keyhole {

Reachability::Reachability(HttpFetch& fetch, std::string address, std::chrono::milliseconds timeout)
    : fetch_(fetch), address_(std::move(address)), timeout_(timeout) {
  cancellerToken_ = domain::addCanceller([this](DomainId d) { cancelDomain(d); });
}

Reachability::~Reachability() {
  domain::removeCanceller(cancellerToken_);
  stopReal();
}

int Reachability::probe() {
  stopReal();
  int generation = ++generation_;
  pendingGeneration_ = generation;
  if (forced_) {
    queue_.push_back(Event{false, generation, *forced_});
    pendingGeneration_ = 0;
  } else {
    startReal(generation);
  }
  return generation;
}

void Reachability::startReal(int generation) {
  FetchRequest request;
  request.url = address_;
  request.connectOnly = true;
  request.connectTimeout = timeout_;
  request.maxBytes = 0;
  request.onComplete = [this, generation](FetchResult result) {
    running_ = 0;
    if (pendingGeneration_ == generation) pendingGeneration_ = 0;
    queue_.push_back(Event{false, generation, result.ok()});
  };
  // The monitor belongs to the app, whoever asked for the probe: a package unload must not kill it.
  DomainScope scope(kAppDomain);
  running_ = fetch_.start(std::move(request));
}

void Reachability::stopReal() {
  if (running_) fetch_.abort(running_);
  running_ = 0;
}

void Reachability::setOnReport(ReportHandler handler) {
  onReport_ = std::move(handler);
  reportDomain_ = domain::current();
}

void Reachability::setOnChange(ChangeHandler handler) {
  onChange_ = std::move(handler);
  changeDomain_ = domain::current();
}

void Reachability::setForced(std::optional<bool> state) {
  if (state == forced_) return;
  forced_ = state;
  // A probe that has not answered yet answers with the new state (or probes for real again), so a
  // caller that does not restart its monitor on the change still gets its report.
  if (pendingGeneration_) {
    int generation = pendingGeneration_;
    stopReal();
    if (forced_) {
      queue_.push_back(Event{false, generation, *forced_});
      pendingGeneration_ = 0;
    } else {
      startReal(generation);
    }
  }
  queue_.push_back(Event{true, 0, false});
}

void Reachability::poll() {
  // Handlers may probe or force again: take the events queued so far, leave later ones for the
  // next poll.
  if (queue_.empty()) return;
  std::deque<Event> events;
  events.swap(queue_);
  for (const Event& e : events) {
    // Copies: a handler may replace itself.
    if (e.change) {
      if (onChange_) {
        ChangeHandler handler = onChange_;
        guarded(changeDomain_, "network change", [&] { handler(); });
      }
    } else if (e.generation == generation_ && onReport_) {
      ReportHandler handler = onReport_;
      guarded(reportDomain_, "network report", [&] { handler(e.generation, e.reachable); });
    }
  }
}

void Reachability::cancelDomain(DomainId d) {
  if (onReport_ && reportDomain_ == d) onReport_ = nullptr;
  if (onChange_ && changeDomain_ == d) onChange_ = nullptr;
}

}  // namespace keyhole

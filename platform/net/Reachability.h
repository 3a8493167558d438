#pragma once
// The network monitor's probe of one address. Each probe() gets a new generation; only the newest
// generation's report is delivered, from poll(), in the frame loop. A forced state (the headless
// runner's "network down" / "network up") stands in for real probes and announces each change.
// The front end owns it next to the HttpFetch whose transfers it uses (destroying it first), and
// polls it every tick after the fetch.

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Domain.h"
#include "platform/net/HttpFetch.h"

namespace keyhole {

class Reachability {
 public:
  using ReportHandler = std::function<void(int generation, bool reachable)>;
  using ChangeHandler = std::function<void()>;

  // `address` is an http(s) URL, e.g. "http://127.0.0.1:9/"; reachable means a connection to it
  // could be opened within `timeout`.
  Reachability(HttpFetch& fetch, std::string address,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  ~Reachability();
  Reachability(const Reachability&) = delete;
  Reachability& operator=(const Reachability&) = delete;

  // Starts a probe and returns its generation (1, 2, ...). A probe still running is dropped.
  int probe();

  // Handlers run under the domain that was current when they were set, and are dropped when that
  // domain is cancelled.
  void setOnReport(ReportHandler handler);
  void setOnChange(ChangeHandler handler);

  // Forces the state: probes report this value instead of probing. A change (including back to
  // real probing with nullopt) emits one change event.
  void setForced(std::optional<bool> state);
  std::optional<bool> forced() const { return forced_; }

  // Delivers queued change events and the newest generation's report.
  void poll();

  int generation() const { return generation_; }
  const std::string& address() const { return address_; }

 private:
  struct Event {
    bool change = false;
    int generation = 0;
    bool reachable = false;
  };

  void startReal(int generation);
  void stopReal();
  void cancelDomain(DomainId d);

  HttpFetch& fetch_;
  std::string address_;
  std::chrono::milliseconds timeout_;
  std::optional<bool> forced_;
  int generation_ = 0;
  int pendingGeneration_ = 0;  // a probe whose report is not yet queued
  FetchId running_ = 0;
  std::deque<Event> queue_;
  ReportHandler onReport_;
  DomainId reportDomain_ = kAppDomain;
  ChangeHandler onChange_;
  DomainId changeDomain_ = kAppDomain;
  int cancellerToken_ = 0;
};

}  // namespace keyhole

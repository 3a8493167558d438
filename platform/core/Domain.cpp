/*
 * Hands out domain ids and keeps their state in one static registry, which has no lock of its own.
 * Cancelling runs the domain's last words while it still counts as alive, then marks it cancelled,
 * then calls the registered cancellers with its id. DomainScope swaps the current id and puts the
 * old one back, so scopes must end in reverse order of their start.
 */
#include "platform/core/Domain.h"

#include <exception>
#include <map>
#include <set>
#include <vector>

#include "platform/core/Log.h"

namespace keyhole {
namespace {

struct Registry {
  DomainId current = kAppDomain;
  // 0 is kAppDomain, so created ids begin at 1.
  DomainId next = 1;
  std::set<DomainId> cancelled;
  std::map<DomainId, std::string> labels;
  std::map<int, std::function<void(DomainId)>> cancellers;
  std::map<DomainId, std::vector<std::function<void()>>> lastWords;
  int nextToken = 1;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

namespace domain {

DomainId current() { return registry().current; }

DomainId create(std::string label) {
  Registry& r = registry();
  DomainId id = r.next++;
  r.labels[id] = std::move(label);
  return id;
}

// Only cancelled ids are recorded, so an id that was never created also counts as alive.
bool alive(DomainId id) { return registry().cancelled.count(id) == 0; }

void cancel(DomainId id) {
  Registry& r = registry();
  if (id == kAppDomain || r.cancelled.count(id)) return;
  // The domain's last words first, while everything it registered is still there.
  while (true) {
    auto words = r.lastWords.find(id);
    if (words == r.lastWords.end()) break;
    // A last word may call atCancel for this same domain. Taking the list out first keeps the loop
    // below valid, and the next round runs what was added.
    std::vector<std::function<void()>> todo = std::move(words->second);
    r.lastWords.erase(words);
    DomainScope scope(id);
    for (auto& fn : todo) {
      try {
        if (fn) fn();
      } catch (const std::exception& e) {
        log::error("cancel of " + label(id) + ": " + e.what());
      } catch (...) {
        log::error("cancel of " + label(id) + ": an exception");
      }
    }
  }
  // Marked before the cancellers run, so one that cancels the same id again returns at once.
  r.cancelled.insert(id);
  // Copy: a canceller may add or remove cancellers while it runs.
  std::vector<std::function<void(DomainId)>> todo;
  for (auto& [token, fn] : r.cancellers) todo.push_back(fn);
  for (auto& fn : todo) fn(id);
}

void atCancel(DomainId id, std::function<void()> last) {
  Registry& r = registry();
  if (id == kAppDomain || r.cancelled.count(id) || !last) return;
  r.lastWords[id].push_back(std::move(last));
}

int addCanceller(std::function<void(DomainId)> canceller) {
  Registry& r = registry();
  int token = r.nextToken++;
  r.cancellers[token] = std::move(canceller);
  return token;
}

void removeCanceller(int token) { registry().cancellers.erase(token); }

std::string label(DomainId id) {
  if (id == kAppDomain) return "app";
  auto it = registry().labels.find(id);
  return it == registry().labels.end() ? "domain" + std::to_string(id) : it->second;
}

}  // namespace domain

DomainScope::DomainScope(DomainId id) : previous_(registry().current) { registry().current = id; }
DomainScope::~DomainScope() { registry().current = previous_; }

}  // namespace keyhole

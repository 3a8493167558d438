#include "platform/core/Domain.h"

#include <map>
#include <set>
#include <vector>

namespace keyhole {
namespace {

struct Registry {
  DomainId current = kAppDomain;
  DomainId next = 1;
  std::set<DomainId> cancelled;
  std::map<DomainId, std::string> labels;
  std::map<int, std::function<void(DomainId)>> cancellers;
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

bool alive(DomainId id) { return registry().cancelled.count(id) == 0; }

void cancel(DomainId id) {
  Registry& r = registry();
  if (id == kAppDomain || r.cancelled.count(id)) return;
  r.cancelled.insert(id);
  // Copy: a canceller may add or remove cancellers while it runs.
  std::vector<std::function<void(DomainId)>> todo;
  for (auto& [token, fn] : r.cancellers) todo.push_back(fn);
  for (auto& fn : todo) fn(id);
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

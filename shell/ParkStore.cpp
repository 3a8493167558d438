/*
 * Moves the player's fields between memory and the key-value store. Reading goes key by key
 * through Reader, which overwrites a field only when the stored value passes its check, so the
 * initial values serve as defaults. Writing is split into two groups, and storeobject and
 * storeobject1 each copy one group and then save. The keys are spelled once for reading and once
 * for writing, and both spellings have to agree or the value is not found at the next start.
 */
#include "shell/ParkStore.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "shell/Main.h"

namespace keyhole::shell {

namespace {

// Whole numbers as the store keeps them (doubles); the limits keep them inside an int.
std::optional<int> wholeIn(const Value& v, double lo, double hi) {
  if (!v.isNumber()) return std::nullopt;
  double d = v.asNumber();
  // The range test has to come before the cast, because converting a double that does not fit an
  // int is undefined. With limits 1 and 20, 7.0 gives 7, while 7.5, 21 and NaN give nothing.
  if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return std::nullopt;
  return static_cast<int>(d);
}

// A double holds the largest int exactly, so the comparison with this limit in wholeIn is not
// rounded.
constexpr double kMaxWhole = std::numeric_limits<int>::max();

class Reader {
 public:
  explicit Reader(const Store& store) : store_(store) {}

  // The stored value, or nothing when absent or null.
  std::optional<Value> present(const std::string& key) const {
    auto v = store_.get(key);
    if (!v || v->isNull()) return std::nullopt;
    return v;
  }

  void whole(const std::string& key, int& field, double lo, double hi) const {
    auto v = present(key);
    if (!v) return;
    if (auto n = wholeIn(*v, lo, hi)) {
      field = *n;
    } else {
      refuse(key, *v);
    }
  }

  void number(const std::string& key, double& field) const {
    auto v = present(key);
    if (!v) return;
    if (v->isNumber()) {
      field = v->asNumber();
    } else {
      refuse(key, *v);
    }
  }

  // The target's type is deduced, so the same check serves the single switches and the elements of
  // the level arrays.
  template <class Flag>
  void flag(const std::string& key, Flag&& field) const {
    auto v = present(key);
    if (!v) return;
    if (v->isBool()) {
      field = v->asBool();
    } else {
      refuse(key, *v);
    }
  }

 private:
  void refuse(const std::string& key, const Value& v) const {
    log::warn("park: " + key + " holds " + v.debugString() + ", not a valid value; keeping its initial value");
  }
  const Store& store_;
};

}  // namespace

std::string levelKey(const std::string& family, int level) { return family + "_" + std::to_string(level); }

void readPark(const Store& store, ParkFields& f) {
  Reader r(store);
  r.whole("langvar", f.langvar, 1, 20);
  r.whole("hintPoint", f.hintPoint, 0, kMaxWhole);
  r.whole("Index", f.Index, 1, kMaxWhole);
  r.number("mycoinvar", f.mycoinvar);
  r.whole("coinPoint", f.coinPoint, 0, kMaxWhole);
  r.whole("giftDay", f.giftDay, 1, 31);
  r.number("lastFbShare", f.lastFbShare);
  r.number("lastFbInvite", f.lastFbInvite);
  r.number("lastTwShare", f.lastTwShare);
  r.number("lastcommanShare", f.lastcommanShare);
  // Runs over levels 1 to 82, the same range writeGroupB writes; slots 83 to 100 keep what the
  // constructor gave them. For n = 12 the key levelopen_12 fills levelopen[12].
  for (int n = 1; n <= kStoredLevels; ++n) {
    const auto i = static_cast<std::size_t>(n);
    r.flag(levelKey("levelopen", n), f.levelopen[i]);
    r.flag(levelKey("flevelopen", n), f.flevelopen[i]);
    r.flag(levelKey("wlevelopen", n), f.wlevelopen[i]);
  }
  r.flag("isFacebookAvaiable", f.isFacebookAvaiable);
  r.flag("isFacebookAvaiable1", f.isFacebookAvaiable1);
  r.flag("isTwitterAvaiable", f.isTwitterAvaiable);
  r.flag("commanShare", f.commanShare);
}

void writeGroupA(const ParkFields& f, Store& store) {
  store.set("Index", f.Index);
  store.set("mycoinvar", f.mycoinvar);
  store.set("coinPoint", f.coinPoint);
  store.set("langvar", f.langvar);
  store.set("hintPoint", f.hintPoint);
}

void writeGroupB(const ParkFields& f, Store& store) {
  store.set("giftDay", f.giftDay);
  store.set("lastFbShare", f.lastFbShare);
  store.set("lastFbInvite", f.lastFbInvite);
  store.set("lastTwShare", f.lastTwShare);
  store.set("lastcommanShare", f.lastcommanShare);
  for (int n = 1; n <= kStoredLevels; ++n) {
    const auto i = static_cast<std::size_t>(n);
    store.set(levelKey("levelopen", n), static_cast<bool>(f.levelopen[i]));
    store.set(levelKey("flevelopen", n), static_cast<bool>(f.flevelopen[i]));
    store.set(levelKey("wlevelopen", n), static_cast<bool>(f.wlevelopen[i]));
  }
  store.set("isFacebookAvaiable", f.isFacebookAvaiable);
  store.set("isFacebookAvaiable1", f.isFacebookAvaiable1);
  store.set("isTwitterAvaiable", f.isTwitterAvaiable);
  store.set("commanShare", f.commanShare);
}

// --- Main's two writers: every write is followed by a save, which does not wait for the disk; its
// result is not the player's concern (a failure is logged and retried by the runtime).

void Main::storeobject() {
  // With no store the fields live in memory only and the call does nothing.
  if (!park_) return;
  writeGroupA(park, *park_);
  park_->save();
}

void Main::setCoinPoint(int coins) {
  // A negative count becomes 0, which also keeps it inside the range readPark accepts for
  // coinPoint; -5 is kept as 0.
  park.coinPoint = coins < 0 ? 0 : coins;
  if (park_) park_->set("coinPoint", park.coinPoint);
}

void Main::setHintPoint(int points) {
  park.hintPoint = points;
  if (park_) park_->set("hintPoint", park.hintPoint);
}

void Main::storeobject1() {
  if (!park_) return;
  writeGroupB(park, *park_);
  park_->save();
}

}  // namespace keyhole::shell

#include "engine/LevelStore.h"

#include <cmath>

#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "platform/core/OneLine.h"
#include "platform/core/Runtime.h"
#include "platform/store/Store.h"
#include "platform/store/StoreRegistry.h"

namespace keyhole {

void LevelStore::open(int level) {
  name_ = "escape" + std::to_string(level);
  store_ = runtime().stores ? runtime().stores->open(name_) : nullptr;
  if (!store_) log::debug("level store " + name_ + " kept in memory");
  open_ = true;
  if (std::optional<Value> mark = get("saved"); mark && !saved()) {
    log::warn(name_ + ": stored saved " + cutInput(mark->debugString()) + " is not \"saved\"; the level starts afresh");
  }
}

bool LevelStore::saved() const {
  std::optional<Value> mark = get("saved");
  return mark && mark->isString() && mark->asString() == "saved";
}

std::optional<Value> LevelStore::get(const std::string& key) const {
  if (store_) return store_->get(key);
  auto it = memory_.find(key);
  if (it == memory_.end()) return std::nullopt;
  return it->second;
}

bool LevelStore::has(const std::string& key) const { return store_ ? store_->has(key) : memory_.count(key) != 0; }

void LevelStore::set(const std::string& key, Value value) {
  if (store_) {
    store_->set(key, std::move(value));
  } else {
    memory_[key] = std::move(value);
  }
}

bool LevelStore::remove(const std::string& key) { return store_ ? store_->remove(key) : memory_.erase(key) != 0; }

void LevelStore::clear() {
  if (store_) {
    store_->clear();
  } else {
    memory_.clear();
  }
}

void LevelStore::writeFlag(std::string_view name) {
  Data::setFlag(name, true);
  set(std::string(name), Data::flag(name));
}

namespace {

// A stored flag: only a stored true counts; anything else (absent, damaged) restores as false.
bool storedFlag(const LevelStore& store, const std::string& key) {
  std::optional<Value> v = store.get(key);
  return v && v->isBool() && v->asBool();
}

void restoreFamily(const LevelStore& store, FlagFamily& family) {
  for (int n = family.first(); n <= family.last(); ++n) {
    std::string key = family.nameOf(n);
    family[n] = storedFlag(store, key);
  }
}

bool wholeFrom(const Value& v, double low, double high) {
  if (!v.isNumber()) return false;
  double d = v.asNumber();
  return std::isfinite(d) && d >= low && d <= high && std::floor(d) == d;
}

// A stored whole number within int's range, else 0.
int storedWhole(const LevelStore& store, const std::string& key) {
  std::optional<Value> v = store.get(key);
  return v && wholeFrom(*v, -2147483648.0, 2147483647.0) ? static_cast<int>(v->asNumber()) : 0;
}

std::string storedText(const LevelStore& store, const std::string& key) {
  std::optional<Value> v = store.get(key);
  return v && v->isString() ? v->asString() : std::string();
}

}  // namespace

void LevelStore::sharedfun(const std::function<bool(const std::string&)>& isView) {
  // 0. The two members no level reads; a continued game keeps them all the same.
  Data::charVar = storedWhole(*this, "charVar");
  Data::charName = storedText(*this, "charName");
  // 1. The view to resume: only a room or close-up of this level.
  std::optional<Value> label = get("currentlabel");
  if (label && label->isString() && isView && isView(label->asString())) {
    Data::currentlabel = label->asString();
  } else {
    if (label) log::warn(name_ + ": stored view " + label->debugString() + " is not a view here; resuming in main1");
    Data::currentlabel = "main1";
  }
  // 2 to 6. The flag families.
  restoreFamily(*this, Data::puzzlesolved);
  restoreFamily(*this, Data::obj_taken);
  restoreFamily(*this, Data::obj_hit);
  restoreFamily(*this, Data::Clue_saw);
  restoreFamily(*this, Data::open);
  // 7. The unnumbered layout array: a stored list as it was, else a fresh one (nothing rebuilds it
  // later, and a puzzle reading it must find its parts).
  if (std::optional<Value> stored = get("storearr"); stored && stored->isArray()) {
    Data::storearr = stored->asArray();
  } else {
    Data::storearr = makeLayout(kLayoutParts);
  }
  // The numbered layout arrays: a stored list comes back as it was, padded with parts where it is short
  // of what the puzzles read, and with parts that are not whole frame numbers set to 1.
  for (int k = Data::storearrN.first(); k <= Data::storearrN.last(); ++k) {
    std::string key = Data::storearrN.nameOf(k);
    std::optional<Value> stored = get(key);
    layoutMissing_[k] = !(stored && stored->isArray());
    if (layoutMissing_[k]) continue;
    LayoutArray list = stored->asArray();
    bool repaired = false;
    if (list.empty()) {
      list.emplace_back(std::string());
      repaired = true;
    }
    for (std::size_t i = 1; i < list.size(); ++i) {
      if (!wholeFrom(list[i], 1, 1e6)) {
        list[i] = Value(1);
        repaired = true;
      }
    }
    while (static_cast<int>(list.size()) < kRestoredLayoutParts + 1) {
      list.emplace_back(1);
      repaired = true;
    }
    if (repaired) {
      log::warn(name_ + ": stored " + key + " was repaired");
      set(key, list);
    }
    Data::storearrN[k] = std::move(list);
  }
  // 8. Missing layouts rebuilt.
  storearrshard();
  // 9, 10. The layout marks and the paid hints.
  restoreFamily(*this, Data::swapvar);
  if (Data::info().hasCoincollect) Data::coincollect = storedWhole(*this, "coincollect");
  restoreFamily(*this, Data::zoomhint);
}

void LevelStore::storearrshard() {
  for (int k = Data::storearrN.first(); k <= Data::storearrN.last(); ++k) {
    if (!layoutMissing_[k]) continue;
    layoutMissing_[k] = false;
    Data::storearrN[k] = makeLayout(kRestoredLayoutParts);
    set(Data::storearrN.nameOf(k), Data::storearrN[k]);
  }
}

std::int64_t LevelStore::storedTimeCount() const { return storedWholeNumber("timeCount"); }

std::int64_t LevelStore::storedGameScore() const { return storedWholeNumber("gameScore"); }

std::int64_t LevelStore::storedWholeNumber(const std::string& key) const {
  std::optional<Value> v = get(key);
  if (!v) return 0;
  if (!wholeFrom(*v, 0, kMaxTimeCount)) {
    log::warn(name_ + ": stored " + key + " " + v->debugString() + " is not a whole number from 0; using 0");
    return 0;
  }
  return static_cast<std::int64_t>(v->asNumber());
}

}  // namespace keyhole

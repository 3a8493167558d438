/*
 * Holds a level's progress as static members and lets code reach them directly or by composed
 * name. Named access runs through resolve, which turns a name into a typed pointer to the member
 * under the current form; get, set, describe, layout and the whole-name flag calls then act on
 * that pointer. The prefix-and-number flag calls go straight to the family instead. The members,
 * the form and the input hold are shared state, so configure must run first to choose the form,
 * then setStageIns, since configure drops the game clip.
 */
#include "levelstate/Data.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "levelstate/UnknownMember.h"
#include "platform/core/Log.h"
#include "platform/display/Clip.h"

namespace keyhole {

std::weak_ptr<Clip> Data::stageIns;
int Data::loadVar = 0;
std::string Data::currentlabel = "main1";
int Data::charVar = 0;
std::string Data::charName;
int Data::coincollect = 0;
FlagFamily Data::puzzlesolved{"puzzlesolved", "", kPuzzleLast};
FlagFamily Data::obj_taken{"obj_taken", "", kObjectLast};
FlagFamily Data::obj_hit{"obj_hit", "", kObjectLast};
// Starts at the largest clue range, which matches the initial form A below; configure narrows it
// to 25 for forms B and C.
FlagFamily Data::Clue_saw{"Clue", "_saw", kClueMax};
FlagFamily Data::open{"open", "", kOpenLast};
FlagFamily Data::swapvar{"swapvar", "", kSwapLast};
LayoutArray Data::storearr = makeLayout();
LayoutFamily Data::storearrN;
FlagFamily Data::zoomhint{"zoomhint", "", kZoomHintLast};

namespace {

DataVariant currentVariant = DataVariant::A;
bool missingStageReported = false;

// The flag families in declared order.
std::array<FlagFamily*, 7> flagFamilies() {
  return {&Data::puzzlesolved, &Data::obj_taken, &Data::obj_hit, &Data::Clue_saw,
          &Data::open,         &Data::swapvar,   &Data::zoomhint};
}

FlagFamily* familyByPrefix(std::string_view prefix) {
  for (FlagFamily* f : flagFamilies())
    if (f->prefix() == prefix) return f;
  return nullptr;
}

// A member number as names spell it: decimal, no sign, no leading zero, at most three digits.
std::optional<int> parseNumber(std::string_view digits) {
  // Refusing a leading zero leaves one spelling per member: "12" gives 12, while "012" and "0"
  // give nothing.
  if (digits.empty() || digits.size() > 3 || digits[0] == '0') return std::nullopt;
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // from_chars stops at the first character it can't use, so the end check is what refuses "1x2",
  // which would otherwise pass as 1.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

// What a name refers to in the current form.
struct Member {
  enum class Kind { Flag, Text, Whole, Layout };
  // Says which one of the pointers below is set; the others stay null, so test kind before
  // following one.
  Kind kind;
  bool* flag = nullptr;
  std::string* text = nullptr;
  int* whole = nullptr;
  LayoutArray* layout = nullptr;
};

// Plain names are matched whole, then numbered ones are cut down to their number. The pointers
// lead to static storage and stay valid, but a name found under one form may be absent under
// another: "coincollect" resolves in B and D only.
std::optional<Member> resolve(std::string_view name) {
  const DataVariantInfo& info = dataVariantInfo(currentVariant);
  if (name == "currentlabel") return Member{Member::Kind::Text, nullptr, &Data::currentlabel};
  if (name == "charName") return Member{Member::Kind::Text, nullptr, &Data::charName};
  if (name == "charVar") return Member{Member::Kind::Whole, nullptr, nullptr, &Data::charVar};
  if (name == "coincollect" && info.hasCoincollect)
    return Member{Member::Kind::Whole, nullptr, nullptr, &Data::coincollect};
  if (name == "loadVar" && info.hasLoadVar) return Member{Member::Kind::Whole, nullptr, nullptr, &Data::loadVar};
  if (name == "storearr") return Member{Member::Kind::Layout, nullptr, nullptr, nullptr, &Data::storearr};

  if (name.starts_with(LayoutFamily::prefix())) {
    auto n = parseNumber(name.substr(LayoutFamily::prefix().size()));
    if (n && Data::storearrN.has(*n))
      return Member{Member::Kind::Layout, nullptr, nullptr, nullptr, &Data::storearrN[*n]};
    return std::nullopt;
  }
  for (FlagFamily* f : flagFamilies()) {
    if (!name.starts_with(f->prefix()) || !name.ends_with(f->suffix())) continue;
    // Keeps the unsigned length below from wrapping. For "Clue7_saw" it is 9 - 4 - 4 = 1, which
    // cuts out "7"; "Clue_saw" leaves an empty text, which parseNumber refuses.
    if (name.size() < f->prefix().size() + f->suffix().size()) continue;
    auto digits = name.substr(f->prefix().size(), name.size() - f->prefix().size() - f->suffix().size());
    auto n = parseNumber(digits);
    if (n && f->has(*n)) return Member{Member::Kind::Flag, &(*f)[*n]};
    // No family's prefix begins another's, so a name with a bad number here can't belong to a
    // later family and the search may stop.
    return std::nullopt;
  }
  return std::nullopt;
}

bool inputHold = false;  // see Data::holdInputOff

// Applies enablefalse / enabletrue to the game clip.
void setInputOn(bool on) {
  // lock keeps the clip alive for the length of this call, and comes back empty when it was never
  // set or has been destroyed.
  std::shared_ptr<Clip> clip = Data::stageIns.lock();
  if (!clip) {
    if (!missingStageReported) {
      missingStageReported = true;
      log::warn("level state: input switch used before the game clip was set");
    }
    return;
  }
  clip->mouseEnabled = on;
  clip->mouseChildren = on;
}

}  // namespace

void Data::resets() {
  currentlabel = "main1";
  puzzlesolved.clear();
  obj_taken.clear();
  obj_hit.clear();
  Clue_saw.clear();
  open.clear();
  zoomhint.clear();
  // Only the first layout mark: the others are never set by any level and stay as they are.
  swapvar[1] = false;
  storearrN.renew();
  charVar = 0;
  charName.clear();
  storearr = makeLayout();
  coincollect = 0;
  inputHold = false;
}

void Data::enablefalse() { setInputOn(false); }
void Data::enabletrue() {
  if (!inputHold) setInputOn(true);
}

void Data::holdInputOff() {
  // The hold is set even when there is no clip, so enabletrue won't switch on a clip that is set
  // later either.
  inputHold = true;
  setInputOn(false);
}

// Lifts the block but doesn't switch anything: input stays off until enabletrue is called.
void Data::releaseInputHold() { inputHold = false; }

bool Data::inputHeldOff() { return inputHold; }

void Data::configure(DataVariant variant) {
  currentVariant = variant;
  stageIns.reset();
  inputHold = false;
  loadVar = 0;
  // resets leaves swapvar2 to swapvar10 alone, so every family is cleared here first.
  for (FlagFamily* f : flagFamilies()) f->clear();
  Clue_saw.setLast(dataVariantInfo(variant).clueLast);
  resets();
  missingStageReported = false;
  levelstate::forgetReportedMembers();
}

bool Data::configureForLevel(int level) {
  std::optional<DataVariant> v = dataVariantForLevel(level);
  if (!v) {
    log::error("level state: level " + std::to_string(level) + " has no known form");
    return false;
  }
  configure(*v);
  return true;
}

DataVariant Data::variant() { return currentVariant; }

void Data::setStageIns(Clip& gameClip) {
  // An empty result means no shared_ptr owns the clip, so no weak reference to it can be kept. The
  // old stageIns is dropped too, so the switch can't act on a previous clip.
  std::shared_ptr<DisplayObject> self = gameClip.weak_from_this().lock();
  if (!self) {
    log::error("level state: the game clip is not owned by the display tree; input switch unset");
    stageIns.reset();
    return;
  }
  stageIns = std::static_pointer_cast<Clip>(self);
}

bool Data::flag(std::string_view prefix, int n) {
  // An out-of-range number in a known family is handled by the family's own operator, which
  // reports it under the full name; an unknown prefix goes to the report below.
  if (FlagFamily* f = familyByPrefix(prefix)) return (*f)[n];
  levelstate::reportUnknownMember(std::string(prefix) + std::to_string(n));
  return false;
}

void Data::setFlag(std::string_view prefix, int n, bool value) {
  if (FlagFamily* f = familyByPrefix(prefix)) {
    (*f)[n] = value;
    return;
  }
  levelstate::reportUnknownMember(std::string(prefix) + std::to_string(n));
}

bool Data::flag(std::string_view name) {
  auto m = resolve(name);
  // A known name of another kind, such as "charVar", is reported as unknown as well.
  if (m && m->kind == Member::Kind::Flag) return *m->flag;
  levelstate::reportUnknownMember(name);
  return false;
}

void Data::setFlag(std::string_view name, bool value) {
  auto m = resolve(name);
  if (m && m->kind == Member::Kind::Flag) {
    *m->flag = value;
    return;
  }
  levelstate::reportUnknownMember(name);
}

LayoutArray& Data::layout(std::string_view name) {
  auto m = resolve(name);
  if (m && m->kind == Member::Kind::Layout) return *m->layout;
  // No such array: a scratch one, rebuilt on every such access, so a stray write is never read.
  levelstate::reportUnknownMember(name);
  static LayoutArray scratch;
  scratch = makeLayout();
  return scratch;
}

bool Data::hasMember(std::string_view name) { return resolve(name).has_value(); }

std::optional<Value> Data::get(std::string_view name) {
  auto m = resolve(name);
  if (!m) return std::nullopt;
  switch (m->kind) {
    case Member::Kind::Flag:
      return Value(*m->flag);
    case Member::Kind::Text:
      return Value(*m->text);
    case Member::Kind::Whole:
      return Value(*m->whole);
    case Member::Kind::Layout:
      return Value(*m->layout);
  }
  return std::nullopt;
}

bool Data::set(std::string_view name, const Value& value) {
  auto m = resolve(name);
  if (!m) {
    levelstate::reportUnknownMember(name);
    return false;
  }
  const auto refuse = [&](const char* wanted) {
    log::warn("level state: " + std::string(name) + " wants " + wanted + ", got " + value.debugString() +
              "; left as it was");
    return false;
  };
  switch (m->kind) {
    case Member::Kind::Flag:
      if (!value.isBool()) return refuse("a Boolean");
      *m->flag = value.asBool();
      return true;
    case Member::Kind::Text:
      if (!value.isString()) return refuse("a text");
      *m->text = value.asString();
      return true;
    case Member::Kind::Whole: {
      const double d = value.asNumber(std::numeric_limits<double>::quiet_NaN());
      // The cast below truncates toward zero, so the limits sit one beyond int's range on each
      // side: 2147483647.9 is accepted as 2147483647, while 2147483648 is refused. For NaN or a
      // number out of range the cast would be undefined.
      if (!value.isNumber() || !std::isfinite(d) || d <= static_cast<double>(std::numeric_limits<int>::min()) - 1.0 ||
          d >= static_cast<double>(std::numeric_limits<int>::max()) + 1.0)
        return refuse("a whole number");
      *m->whole = static_cast<int>(d);
      return true;
    }
    case Member::Kind::Layout:
      if (!value.isArray()) return refuse("a list");
      *m->layout = value.asArray();
      return true;
  }
  return false;
}

std::optional<std::string> Data::describe(std::string_view name) {
  auto m = resolve(name);
  if (!m) return std::nullopt;
  switch (m->kind) {
    case Member::Kind::Flag:
      return std::string(*m->flag ? "true" : "false");
    case Member::Kind::Text:
      return *m->text;
    case Member::Kind::Whole:
      return std::to_string(*m->whole);
    case Member::Kind::Layout:
      return Value(*m->layout).debugString();
  }
  return std::nullopt;
}

std::vector<std::string> Data::memberNames() {
  const DataVariantInfo& s = info();
  std::vector<std::string> names;
  if (s.hasLoadVar) names.emplace_back("loadVar");
  names.emplace_back("currentlabel");
  names.emplace_back("charVar");
  names.emplace_back("charName");
  if (s.hasCoincollect) names.emplace_back("coincollect");
  // Follows the family's current range, so the list fits the form: 314 names in form A, and 311 in
  // form B, which has two whole numbers more and five clue flags fewer.
  const auto addFamily = [&](const FlagFamily& f) {
    for (int n = f.first(); n <= f.last(); ++n) names.push_back(f.nameOf(n));
  };
  addFamily(puzzlesolved);
  addFamily(obj_taken);
  addFamily(obj_hit);
  addFamily(Clue_saw);
  addFamily(open);
  addFamily(swapvar);
  names.emplace_back("storearr");
  for (int n = storearrN.first(); n <= storearrN.last(); ++n) names.push_back(storearrN.nameOf(n));
  addFamily(zoomhint);
  return names;
}

}  // namespace keyhole

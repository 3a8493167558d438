/*
 * Holds one table that pairs each dotted key with a rule, a function that returns an empty string
 * for a good value or a message for a bad one. Small factories build the rules, with limits and
 * allowed values captured by copy. check walks the table over a whole document and then walks the
 * document to refuse keys the table lacks, while checkValue applies a single rule. Problems travel
 * as plain strings until fail adds the origin and the key and throws SettingsError.
 */
#include "platform/settings/SettingsSchema.h"

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "platform/settings/Settings.h"
#include "platform/settings/TextForms.h"

namespace keyhole::settings_schema {
namespace {

using nlohmann::json;

// A rule returns "" for a valid value, else what is wrong with it.
using Rule = std::function<std::string(const json&)>;

// Used for the "found ..." half of messages. The kinds are tested in turn, and null is what
// remains.
std::string typeName(const json& v) {
  if (v.is_string()) return "a string";
  if (v.is_boolean()) return "a boolean";
  if (v.is_number()) return "a number";
  if (v.is_array()) return "a list";
  if (v.is_object()) return "an object";
  return "null";
}

// A value quoted in a message: a long one is cut, so the report stays one readable line.
std::string shortened(const std::string& s) {
  // A text of 100 characters is shown as its first 80 followed by "... (100 characters)".
  constexpr std::size_t kShown = 80;
  if (s.size() <= kShown) return s;
  return s.substr(0, kShown) + "... (" + std::to_string(s.size()) + " characters)";
}

// Far above any real value; a longer one is a damaged or hostile file.
constexpr std::size_t kMaxLinkLength = 4096;
constexpr std::size_t kMaxWordLength = 64;  // package extension, advert unit

std::string tooLong(const std::string& s, std::size_t most) {
  return "expected at most " + std::to_string(most) + " characters, found " + std::to_string(s.size());
}

// Gives "" for a value that is not a string too, so callers must still test the type themselves.
// It runs before the form check so that an overlong word is reported by its length and not quoted.
std::string wordTooLong(const json& v) {
  if (!v.is_string() || v.get<std::string>().size() <= kMaxWordLength) return "";
  return tooLong(v.get<std::string>(), kMaxWordLength);
}

// Length comes first, so an overlong link is reported by its size alone. An empty string is
// refused as well, because it has no http or https prefix.
std::string linkProblem(const std::string& s) {
  if (s.size() > kMaxLinkLength) return tooLong(s, kMaxLinkLength);
  // Links are handed to the browser: only plain web addresses, nothing that could be read as an
  // option or a local file.
  if (!isWebAddress(s)) return "expected an http or https address, found \"" + shortened(s) + "\"";
  return "";
}

Rule boolean() {
  return [](const json& v) { return v.is_boolean() ? "" : "expected a boolean, found " + typeName(v); };
}

// Both bounds are inclusive. With whole set, 2.0 is accepted because it equals its floor, while
// 2.5 is refused; the test is on the value, not on how the number is written.
Rule number(double lo, double hi, bool whole) {
  return [=](const json& v) -> std::string {
    if (!v.is_number()) return "expected a number, found " + typeName(v);
    double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) {
      return "expected a number from " + json(lo).dump() + " to " + json(hi).dump() + ", found " + v.dump();
    }
    if (whole && d != std::floor(d)) return "expected a whole number, found " + v.dump();
    return "";
  };
}

Rule link() {
  return [](const json& v) -> std::string {
    if (!v.is_string()) return "expected a string, found " + typeName(v);
    return linkProblem(v.get<std::string>());
  };
}

Rule folderLink() {
  return [](const json& v) -> std::string {
    if (!v.is_string()) return "expected a string, found " + typeName(v);
    const std::string s = v.get<std::string>();
    std::string p = linkProblem(s);
    if (!p.empty()) return p;
    // Package names are appended to it, so it must end in a folder separator.
    if (s.back() != '/') return "expected an address ending in \"/\", found \"" + shortened(s) + "\"";
    return "";
  };
}

// The length must match exactly, neither shorter nor longer. Entries are numbered from 1 in
// messages, so a fault at index 0 reads "entry 1".
Rule linkList(std::size_t count) {
  return [=](const json& v) -> std::string {
    if (!v.is_array()) return "expected a list of " + std::to_string(count) + " links, found " + typeName(v);
    if (v.size() != count) {
      return "expected " + std::to_string(count) + " links, found " + std::to_string(v.size());
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_string()) return "entry " + std::to_string(i + 1) + ": expected a string, found " + typeName(v[i]);
      std::string p = linkProblem(v[i].get<std::string>());
      if (!p.empty()) return "entry " + std::to_string(i + 1) + ": " + p;
    }
    return "";
  };
}

// The comparison is exact, including case. A value that is not a string falls through to the same
// message, which lists the choices as "a", "b" and quotes what was found.
Rule oneOf(std::vector<std::string> values) {
  return [=](const json& v) -> std::string {
    if (v.is_string()) {
      for (const auto& ok : values) {
        if (v.get<std::string>() == ok) return "";
      }
    }
    std::string list;
    for (const auto& ok : values) list += (list.empty() ? "" : ", ") + ("\"" + ok + "\"");
    return "expected one of " + list + ", found " + shortened(v.dump());
  };
}

Rule packageExtension() {
  return [](const json& v) -> std::string {
    if (std::string p = wordTooLong(v); !p.empty()) return p;
    if (!v.is_string() || !isPackageExtension(v.get<std::string>())) {
      return "expected an extension such as \".khl\", found " + shortened(v.dump());
    }
    return "";
  };
}

Rule relativeOrAbsolutePath(bool emptyAllowed) {
  return [=](const json& v) -> std::string {
    if (!v.is_string()) return "expected a string, found " + typeName(v);
    const std::string s = v.get<std::string>();
    if (s.empty() && !emptyAllowed) return "expected a path, found \"\"";
    if (s.find('\0') != std::string::npos) return "a path may not hold a NUL character";
    return "";
  };
}

Rule advertUnit() {
  // Publisher prefix, 16 digits, a slash, 10 digits; empty switches the rewarded video off.
  return [](const json& v) -> std::string {
    if (std::string p = wordTooLong(v); !p.empty()) return p;
    // The empty string has to be let through explicitly, since isAdvertUnit refuses it.
    const bool ok = v.is_string() && (v.get<std::string>().empty() || isAdvertUnit(v.get<std::string>()));
    if (!ok) {
      return "expected \"\" or a unit id of the form prefix-<16 digits>/<10 digits>, found " + shortened(v.dump());
    }
    return "";
  };
}

struct Entry {
  std::string key;
  Rule rule;
};

// Built once, on the first call, and constant from then on, so the Entry pointers that find
// returns stay valid. The order matters for reports: check stops at the first entry that fails. A
// setting added here becomes required in every settings file, and one removed becomes an error
// where it is still present.
const std::vector<Entry>& table() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> e = {
        {"levelFolder", relativeOrAbsolutePath(true)},
        {"packageExtension", packageExtension()},
        {"remoteBaseLocation", folderLink()},
        {"digestTablePath", relativeOrAbsolutePath(false)},
        {"probeAddress", link()},
        {"packageSizeCap", number(1, 1024.0 * 1024 * 1024, true)},
        {"rewardedVideoUnit", advertUnit()},

        {"ads.serviceSupported", boolean()},
        {"ads.rewardedVideoSupported", boolean()},
        {"ads.consentRequired", boolean()},
        {"ads.consentFormAvailable", boolean()},
        {"ads.consentUpdateFails", boolean()},
        {"ads.consentFormLoadFails", boolean()},
        {"ads.initialiseFails", boolean()},
        {"ads.videoLoadFails", boolean()},
        {"ads.videoPlayMs", number(0, 600000, false)},
        {"ads.responseDelayMs", number(0, 60000, false)},
        {"ads.consentFormShowMs", number(0, 600000, false)},
        {"ads.trackingAnswer", oneOf({"authorised", "denied", "restricted", "notDetermined"})},

        {"walkthroughLinks", linkList(82)},
        {"rateUsLink", link()},
        {"moreGamesLinks", linkList(3)},
        {"developerPageLink", link()},
        {"siteHomeLink", link()},
        {"siteRootLink", link()},
        {"tweeterPageLink", link()},
        {"facePageLink", link()},
    };
    // Pages of the walkthrough buttons inside level packages: level 1 has two, the others one.
    e.push_back({"levelWalkthroughPages.1", linkList(2)});
    // Levels 2 to 4 have no entry, so a document that lists pages for them is refused as holding
    // an unknown setting.
    for (int level : {5, 6, 7, 8, 9, 10}) {
      e.push_back({"levelWalkthroughPages." + std::to_string(level), linkList(1)});
    }
    return e;
  }();
  return entries;
}

// Matches whole keys only: "ads.videoPlayMs" is found, but the group name "ads" is not, which is
// why checkKnown treats groups separately.
const Entry* find(const std::string& key) {
  for (const Entry& e : table()) {
    if (e.key == key) return &e;
  }
  return nullptr;
}

[[noreturn]] void fail(const std::string& origin, const std::string& key, const std::string& what) {
  throw SettingsError(origin + ": setting '" + key + "': " + what);
}

// Every leaf of the document must be a known key; objects are only groups of keys.
void checkKnown(const json& node, const std::string& prefix, const std::string& origin) {
  // The node must be an object, because it.key() is not available for other kinds; check and the
  // recursive call both make sure of that.
  for (auto it = node.begin(); it != node.end(); ++it) {
    std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
    // A known key is not descended into, as its rule has already judged the whole value, lists
    // included.
    if (find(key)) continue;
    if (it->is_object()) {
      bool isGroup = false;
      for (const Entry& e : table()) {
        // rfind with position 0 tests for a prefix. The added dot keeps "ad" from passing as a
        // group: "ad." does not start "ads.videoPlayMs", while "ads." does.
        if (e.key.rfind(key + ".", 0) == 0) isGroup = true;
      }
      if (isGroup) {
        checkKnown(*it, key, origin);
        continue;
      }
    }
    fail(origin, key, "unknown setting");
  }
}

}  // namespace

// Takes one part per turn. For "ads.videoPlayMs" the first turn finds the dot at 3 and steps into
// "ads"; the second starts at 4, finds no dot and returns that member. Lists are not indexed, so
// the "5" in "levelWalkthroughPages.5" is a member name. The pointer refers into doc and lasts
// only as long as it does.
const json* lookup(const json& doc, const std::string& key) {
  const json* node = &doc;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = key.find('.', start);
    std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
    if (dot == std::string::npos) return node;
    start = dot + 1;
  }
}

void check(const json& document, const std::string& origin) {
  if (!document.is_object()) throw SettingsError(origin + ": expected a JSON object at the top level");
  // Known keys are checked before unknown ones, so a misspelt key is reported as the correct name
  // being missing, not as the misspelling being unknown.
  for (const Entry& e : table()) {
    const json* v = lookup(document, e.key);
    if (!v) fail(origin, e.key, "missing");
    std::string problem = e.rule(*v);
    if (!problem.empty()) fail(origin, e.key, problem);
  }
  checkKnown(document, "", origin);
}

// Judges the value alone and needs no document, which lets Settings::with test a change before it
// copies anything.
void checkValue(const std::string& key, const json& value, const std::string& origin) {
  const Entry* e = find(key);
  if (!e) fail(origin, key, "unknown setting");
  std::string problem = e->rule(value);
  if (!problem.empty()) fail(origin, key, problem);
}

}  // namespace keyhole::settings_schema

/*
 * Turns JSON text into an immutable, checked document and answers typed questions about it. Data
 * flows one way: load reads the file, parse refuses bad JSON and repeated keys, fromJson runs the
 * schema check, and only then is a Settings built around a shared const document. The getters walk
 * that document by dotted key through at and throw SettingsError when the key is missing or has
 * another type. The two path getters also turn relative values into paths based on the executable
 * or the assets folder.
 */
#include "platform/settings/Settings.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/TextFile.h"
#include "platform/settings/SettingsSchema.h"

#ifndef KEYHOLE_DEFAULT_ASSET_DIR
#define KEYHOLE_DEFAULT_ASSET_DIR "assets"
#endif
#ifndef KEYHOLE_DEFAULT_LEVEL_DIR
#define KEYHOLE_DEFAULT_LEVEL_DIR "levels"
#endif

namespace keyhole {
namespace {

using nlohmann::json;

// The link /proc/self/exe names the running program, so the result does not depend on where it was
// started from. If the link cannot be read, the working directory is used, through the overload
// that reports an error instead of throwing.
std::filesystem::path executableFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

// Turns each dotted part into one pointer step: "ads.videoPlayMs" becomes "/ads/videoPlayMs".
// Nothing is escaped, so a part must not hold '/' or '~'; with() passes only keys the schema
// knows, and none of those do.
json::json_pointer pointerFor(const std::string& key) {
  std::string pointer;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = key.find('.', start);
    std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    pointer += "/" + part;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return json::json_pointer(pointer);
}

}  // namespace

// Does no checking itself: fromJson and with() must validate the document before they call it.
Settings::Settings(std::shared_ptr<const json> doc, std::string origin)
    : doc_(std::move(doc)), origin_(std::move(origin)) {}

std::string Settings::defaultPath() { return std::string(KEYHOLE_DEFAULT_ASSET_DIR) + "/settings.json"; }

Settings Settings::loadDefault() { return load(defaultPath()); }

Settings Settings::load(const std::string& path) {
  std::string why;
  std::optional<std::string> text = readTextFile(path, kSettingsFileCap, &why);
  if (!text) throw SettingsError(path + ": cannot read the settings file: " + why);
  return parse(*text, path);
}

Settings Settings::parse(const std::string& text, const std::string& path) {
  // A key given twice would silently keep only its last value: refuse it like any other mistake.
  std::vector<std::set<std::string>> keysSeen;
  std::string duplicate;
  // The parser calls this as it reads. keysSeen is a stack with one set for each object still
  // open, so {"a":{"x":1},"b":{"x":2}} passes while {"x":1,"x":2} is caught. Only the first repeat
  // is recorded.
  auto watch = [&](int, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) keysSeen.emplace_back();
    if (event == json::parse_event_t::object_end && !keysSeen.empty()) keysSeen.pop_back();
    if (event == json::parse_event_t::key && !keysSeen.empty() && duplicate.empty() &&
        !keysSeen.back().insert(parsed.get<std::string>()).second) {
      duplicate = parsed.get<std::string>();
    }
    // True keeps the value just parsed; false would drop it from the document.
    return true;
  };
  json doc;
  try {
    doc = json::parse(text, watch);
  } catch (const json::parse_error& e) {
    throw SettingsError(path + ": not valid JSON: " + e.what());
  } catch (const json::exception& e) {
    // A number beyond a double's range and the like: still the file's fault, named as such.
    throw SettingsError(path + ": not usable JSON: " + e.what());
  }
  // Reported after parsing ends, so a syntax error anywhere in the text takes precedence over a
  // repeated key.
  if (!duplicate.empty()) throw SettingsError(path + ": key '" + duplicate + "' is given twice");
  return fromJson(doc, path);
}

Settings Settings::fromJson(const json& document, const std::string& origin) {
  settings_schema::check(document, origin);
  return Settings(std::make_shared<const json>(document), origin);
}

// Checking the one value is enough because the rest passed when this object was made. The change
// goes into a deep copy, since other Settings may share doc_.
Settings Settings::with(const std::string& key, const json& value) const {
  settings_schema::checkValue(key, value, origin_);
  auto doc = std::make_shared<json>(*doc_);
  (*doc)[pointerFor(key)] = value;
  return Settings(std::move(doc), origin_);
}

// The reference points into doc_, so it must not outlive the last Settings that shares the
// document.
const json& Settings::at(const std::string& key) const {
  const json* node = settings_schema::lookup(*doc_, key);
  if (!node) throw SettingsError(origin_ + ": no setting '" + key + "'");
  return *node;
}

bool Settings::has(const std::string& key) const { return settings_schema::lookup(*doc_, key) != nullptr; }

std::string Settings::string(const std::string& key) const {
  const json& v = at(key);
  if (!v.is_string()) throw SettingsError(origin_ + ": setting '" + key + "' is not a string");
  return v.get<std::string>();
}

double Settings::number(const std::string& key) const {
  const json& v = at(key);
  if (!v.is_number()) throw SettingsError(origin_ + ": setting '" + key + "' is not a number");
  return v.get<double>();
}

bool Settings::boolean(const std::string& key) const {
  const json& v = at(key);
  if (!v.is_boolean()) throw SettingsError(origin_ + ": setting '" + key + "' is not a boolean");
  return v.get<bool>();
}

std::vector<std::string> Settings::stringList(const std::string& key) const {
  const json& v = at(key);
  bool ok = v.is_array();
  // Harmless when v is not a list, because ok is already false and can't become true again. An
  // empty list passes and gives an empty vector.
  for (const json& e : v) ok = ok && e.is_string();
  if (!ok) throw SettingsError(origin_ + ": setting '" + key + "' is not a list of strings");
  return v.get<std::vector<std::string>>();
}

std::string Settings::levelFolder() const {
  const std::string value = string("levelFolder");
  if (value.empty()) return KEYHOLE_DEFAULT_LEVEL_DIR;
  std::filesystem::path p(value);
  if (p.is_absolute()) return p.string();
  // With the program in /opt/game/bin, "../levels" gives /opt/game/levels. The ".." is resolved on
  // the text alone, so the folder need not exist.
  return (executableFolder() / p).lexically_normal().string();
}

std::string Settings::digestTablePath() const {
  std::filesystem::path p(string("digestTablePath"));
  if (p.is_absolute()) return p.string();
  // An asset folder of /opt/app/assets gives /opt/app. The fallback "assets" has an empty parent,
  // so the path then stays relative to the working directory.
  std::filesystem::path appRoot = std::filesystem::path(KEYHOLE_DEFAULT_ASSET_DIR).parent_path();
  return (appRoot / p).lexically_normal().string();
}

}  // namespace keyhole

#pragma once
// The app's settings (assets/settings.json, or the file given with --settings): where levels come
// from, the links the app opens, the advert unit and how the stand-in advert service behaves.
// Loading is strict: every known key must be there with the right type, and an unknown key is an
// error, each naming the file and the key. The front end loads it once and owns it
// (Runtime::settings); copies share the loaded values.

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace keyhole {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Settings {
 public:
  // The file shipped with the app.
  static std::string defaultPath();
  static Settings loadDefault();
  // Loads a complete settings file (the shipped one, or one given with --settings). Throws
  // SettingsError naming the file and the key at fault.
  static Settings load(const std::string& path);
  // Parses and checks the text of a settings file as load does; `origin` names it in errors.
  static Settings parse(const std::string& text, const std::string& origin);
  // Checks a settings document as load does; `origin` names it in errors.
  static Settings fromJson(const nlohmann::json& document, const std::string& origin);

  // A copy with one value replaced (a dotted key, e.g. "ads.consentRequired"), checked as on load.
  // For tests and tools that vary one setting.
  Settings with(const std::string& key, const nlohmann::json& value) const;

  // Typed getters. Keys are dotted paths ("ads.videoPlayMs", "levelWalkthroughPages.5"). A key that
  // does not exist or holds another type throws SettingsError.
  std::string string(const std::string& key) const;
  double number(const std::string& key) const;
  bool boolean(const std::string& key) const;
  std::vector<std::string> stringList(const std::string& key) const;
  bool has(const std::string& key) const;

  // Paths, resolved. The level folder: "" is the build's level folder, a relative path is taken
  // from the executable's folder. The digest table: a relative path is taken from the folder that
  // holds the app's assets folder.
  std::string levelFolder() const;
  std::string digestTablePath() const;

  // Where these settings came from (a file path, or the origin given to fromJson).
  const std::string& origin() const { return origin_; }

 private:
  Settings(std::shared_ptr<const nlohmann::json> doc, std::string origin);
  const nlohmann::json& at(const std::string& key) const;

  std::shared_ptr<const nlohmann::json> doc_;
  std::string origin_;
};

}  // namespace keyhole

#pragma once
// The table of every setting the app knows: its dotted key and what a valid value looks like.
// Used by Settings to check a document; owned by the settings module.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace keyhole::settings_schema {

// Checks the whole document: every known key present and valid, no unknown key. Throws
// SettingsError("<origin>: setting '<key>': <what is wrong>").
void check(const nlohmann::json& document, const std::string& origin);

// Checks one value against its key's rule; throws as check does (also for an unknown key).
void checkValue(const std::string& key, const nlohmann::json& value, const std::string& origin);

// The value at a dotted key ("ads.videoPlayMs": member videoPlayMs of the object ads), or null when
// a step is missing or is not an object.
const nlohmann::json* lookup(const nlohmann::json& document, const std::string& key);

}  // namespace keyhole::settings_schema

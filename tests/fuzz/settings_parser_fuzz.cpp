// Fuzz target for the settings parser: any bytes either give settings that passed every check or
// are refused with a SettingsError naming the origin first, never a crash, a hang or another
// exception. What loads must answer its getters and load again from its own dump.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/settings/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    keyhole::Settings s = keyhole::Settings::parse(text, "fuzz.json");
    (void)s.string("rateUsLink");
    (void)s.number("packageSizeCap");
    (void)s.stringList("walkthroughLinks");
    (void)s.levelFolder();
    keyhole::Settings again = keyhole::Settings::parse(nlohmann::json::parse(text).dump(), "again.json");
    if (again.string("rateUsLink") != s.string("rateUsLink")) std::abort();
  } catch (const keyhole::SettingsError& e) {
    const std::string message = e.what();
    if (message.rfind("fuzz.json: ", 0) != 0) std::abort();
  }
  return 0;
}

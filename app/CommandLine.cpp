/*
 * Turns the argument list into an Options value in one pass from left to right, stopping at the
 * first argument it can't accept. Values are checked for form only; no file or folder is opened
 * here. A repeated option overwrites its earlier value. The fallback data folder is worked out
 * separately, from the environment.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace keyhole::app {

std::string usage() {
  return "usage: keyhole [--level N] [--settings FILE] [--data-dir DIR] [--today YYYY-MM-DD]\n"
         "               [--shell-scene FILE] [--quit-after-frames N]\n"
         "       keyhole --headless --play FILE [--screenshot-dir DIR] [--level N] [--settings FILE]\n"
         "               [--data-dir DIR] [--shell-scene FILE] [--today YYYY-MM-DD]\n"
         "       keyhole --help\n";
}

Parsed parseCommandLine(const std::vector<std::string>& args) {
  Parsed p;
  Options& o = p.options;
  // Returns a copy of p that still holds the options read so far, so a caller must look at error
  // before using them.
  auto fail = [&](std::string why) {
    p.error = std::move(why);
    return p;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves i onto it, so the loop doesn't read the value as an
    // option. An empty argument counts as missing.
    auto value = [&](std::string* out) -> bool {
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      *out = args[++i];
      return true;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--play") {
      if (!value(&o.playScript)) return fail("--play needs a FILE");
      o.headless = true;
    } else if (a == "--screenshot-dir") {
      if (!value(&o.screenshotDir)) return fail("--screenshot-dir needs a DIR");
    } else if (a == "--settings") {
      if (!value(&o.settingsPath)) return fail("--settings needs a FILE");
    } else if (a == "--data-dir") {
      if (!value(&o.dataDir)) return fail("--data-dir needs a DIR");
    } else if (a == "--shell-scene") {
      if (!value(&o.shellScene)) return fail("--shell-scene needs a FILE");
    } else if (a == "--today") {
      if (!value(&o.today)) return fail("--today needs a date YYYY-MM-DD");
      // The length test comes first and guards the two index reads. Only the shape is checked:
      // 2024-99-99 passes here, and whether it is a real day is left to the shell.
      bool shaped = o.today.size() == 10 && o.today[4] == '-' && o.today[7] == '-';
      for (std::size_t k = 0; shaped && k < o.today.size(); ++k) {
        if (k != 4 && k != 7 && (o.today[k] < '0' || o.today[k] > '9')) shaped = false;
      }
      if (!shaped) return fail("--today needs a date YYYY-MM-DD, not \"" + o.today + "\"");
    } else if (a == "--quit-after-frames") {
      std::string n;
      if (!value(&n)) return fail("--quit-after-frames needs a number of frames");
      long long frames = -1;
      auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), frames);
      // from_chars stops at the first character that doesn't fit, so "12x" succeeds with ptr at
      // the x; comparing ptr with the end refuses it. A number too large sets ec. Zero is allowed,
      // while -1 keeps meaning that the option was not given.
      if (ec != std::errc() || ptr != n.data() + n.size() || frames < 0) {
        return fail("--quit-after-frames needs a number of frames, not \"" + n + "\"");
      }
      o.quitAfterFrames = frames;
    } else if (a == "--level") {
      std::string n;
      if (!value(&n)) return fail("--level needs a number from 1 to 82");
      int level = 0;
      auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), level);
      if (ec != std::errc() || ptr != n.data() + n.size() || level < 1 || level > 82) {
        return fail("--level needs a number from 1 to 82, not \"" + n + "\"");
      }
      o.level = level;
    } else {
      return fail("unknown argument \"" + a + "\"");
    }
  }
  // Checked after the loop, so the order of the options doesn't matter.
  if (o.headless && o.playScript.empty() && !o.help) return fail("--headless needs --play FILE");
  return p;
}

std::string defaultDataDir() {
  // A relative XDG_DATA_HOME such as "data" is ignored and HOME is tried instead.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/keyhole";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/keyhole";
  return "";
}

}  // namespace keyhole::app

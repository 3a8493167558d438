/*
 * Looks up web links in the settings and passes them to the runtime's link opener. Lists are
 * numbered from 1 for callers and from 0 in storage, and lookups return an empty optional instead
 * of failing. The callers then decide whether a gap is logged or passed over.
 */
#include "shell/Links.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/links/LinkOpener.h"
#include "platform/settings/Settings.h"
#include "shell/Main.h"

namespace keyhole::shell {

namespace {

// With three entries, index 1 reads position 0 and index 3 position 2, while 0 and 4 give nothing.
std::optional<std::string> listEntry(const char* key, int index) {
  const Settings* settings = runtime().settings;
  if (!settings || !settings->has(key)) return std::nullopt;
  const std::vector<std::string> links = settings->stringList(key);
  if (index < 1 || index > static_cast<int>(links.size())) return std::nullopt;
  return links[static_cast<std::size_t>(index - 1)];
}

}  // namespace

bool openLink(const std::string& url) {
  LinkOpener* links = runtime().links;
  if (!links) {
    log::warn("links: no browser to open " + url);
    return false;
  }
  return links->open(url);
}

// Both limits apply: level 82 needs a table of at least 82 entries and reads position 81.
std::optional<std::string> Links::walkthroughLink(const Settings& settings, int level) {
  if (level < 1 || level > kWalkthroughs || !settings.has("walkthroughLinks")) return std::nullopt;
  const std::vector<std::string> links = settings.stringList("walkthroughLinks");
  if (level > static_cast<int>(links.size())) return std::nullopt;
  return links[static_cast<std::size_t>(level - 1)];
}

void Links::walkthrough_Func() {
  main_.Updatefun();
  walkfuncomman();
}

void Links::walkfuncomman() {
  const Settings* settings = runtime().settings;
  if (!settings) return;
  if (auto link = walkthroughLink(*settings, main_.lev)) {
    openLink(*link);
  } else if (main_.lev >= 1 && main_.lev <= kWalkthroughs) {
    // Only a playable level without a link is worth a warning; a lev outside the range ends
    // quietly.
    log::warn("links: the settings have no walkthrough link for level " + std::to_string(main_.lev));
  }
}

// A missing setting does nothing here, without the warning that openMoreGames gives.
void Links::openRateUs() {
  const Settings* settings = runtime().settings;
  if (settings && settings->has("rateUsLink")) openLink(settings->string("rateUsLink"));
}

void Links::openMoreGames(int index) {
  if (auto link = listEntry("moreGamesLinks", index)) {
    openLink(*link);
  } else {
    log::warn("links: the settings have no more-games link " + std::to_string(index));
  }
}

}  // namespace keyhole::shell

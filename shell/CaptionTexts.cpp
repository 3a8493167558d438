/*
 * Turns the JSON embedded in the app into a caption table, through a function-local static that
 * all callers share.
 */
#include "shell/CaptionTexts.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/text/CaptionTable.h"

namespace keyhole::shell {
namespace embedded {
extern const char kLanguagesJson[];
extern const std::size_t kLanguagesJson_size;
}  // namespace embedded

const CaptionTable* captionTable() {
  // A failed parse is kept too, as an empty optional: later calls return null without parsing or
  // logging again.
  static const std::optional<CaptionTable> table = [] {
    std::string why;
    auto parsed = CaptionTable::parse(std::string_view(embedded::kLanguagesJson, embedded::kLanguagesJson_size), &why);
    if (!parsed) log::error(why + "; the shell's captions keep their scene texts");
    return parsed;
  }();
  return table ? &*table : nullptr;
}

}  // namespace keyhole::shell

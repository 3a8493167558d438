#include "engine/chrome/CaptionTexts.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/text/CaptionTable.h"

namespace keyhole {
namespace chrome::embedded {
extern const char kLanguagesJson[];
extern const std::size_t kLanguagesJson_size;
}  // namespace chrome::embedded

namespace chrome {

const CaptionTable* captionTable() {
  // One per package load: the package's statics go with its unload.
  static const std::optional<CaptionTable> table = [] {
    std::string why;
    auto parsed = CaptionTable::parse(std::string_view(embedded::kLanguagesJson, embedded::kLanguagesJson_size), &why);
    if (!parsed) log::error(why + "; level captions keep their scene texts");
    return parsed;
  }();
  return table ? &*table : nullptr;
}

std::string captionSection(int level) { return "level" + std::to_string(level); }

}  // namespace chrome
}  // namespace keyhole

// Fuzz target for the caption table reader and the one-line report text: any bytes are either a
// table whose every text is well-formed UTF-8 with no NUL and within the letter cap, or refused
// with a reason; and any bytes made into a report line hold no line break, no control byte and
// nothing that is not UTF-8, and a cut never grows past its mark.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/OneLine.h"
#include "platform/core/Utf8.h"
#include "platform/text/CaptionTable.h"

namespace {

bool goodText(const std::string& text) {
  return !text.empty() && text.find('\0') == std::string::npos &&
         keyhole::utf8::firstInvalid(text) == std::string_view::npos &&
         keyhole::utf8::length(text) <= keyhole::CaptionTable::kMaxLetters;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  std::string why;
  auto table = keyhole::CaptionTable::parse(text, &why);
  if (!table && why.rfind("caption table: ", 0) != 0) std::abort();
  if (table) {
    for (const auto& language : table->languages()) {
      if (!goodText(language.name)) std::abort();
    }
    for (const auto& [section, symbols] : table->captions()) {
      for (const auto& [symbol, texts] : symbols) {
        if (texts.size() != table->languages().size()) std::abort();
        for (const auto& t : texts) {
          if (!goodText(t)) std::abort();
        }
      }
    }
  }

  const std::string line = keyhole::oneLine(text);
  if (keyhole::utf8::firstInvalid(line) != std::string_view::npos) std::abort();
  for (unsigned char c : line) {
    if (c < 0x20 || c == 0x7f) std::abort();
  }
  const std::string cut = keyhole::cutInput(text, 16);
  if (text.size() <= 16 ? cut != text : cut.rfind("...[cut: ") > 16) std::abort();
  return 0;
}

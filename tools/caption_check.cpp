// keyhole-captions FILE: checks a caption table (assets/languages.json) as the shell and every
// level will read it, so that a table they would refuse at run time stops the build instead.
// Prints nothing and exits 0 when the table is good; else one line "FILE: caption table: why"
// (with the byte offset where the fault is in the bytes) and exits 1; 2 on a bad command line.

#include <cstdio>
#include <string>

#include "platform/core/OneLine.h"
#include "platform/core/TextFile.h"
#include "platform/text/CaptionTable.h"

namespace {

// Far above the twenty languages' texts for every level, far below harm.
constexpr std::size_t kTableFileCap = 16u << 20;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: keyhole-captions FILE\n");
    return 2;
  }
  const std::string path = argv[1];
  std::string why;
  std::optional<std::string> text = keyhole::readTextFile(path, kTableFileCap, &why);
  if (!text) {
    std::fprintf(stderr, "%s\n", keyhole::oneLine(path + ": cannot read the caption table: " + why).c_str());
    return 1;
  }
  if (!keyhole::CaptionTable::parse(*text, &why)) {
    std::fprintf(stderr, "%s\n", keyhole::oneLine(path + ": " + why).c_str());
    return 1;
  }
  return 0;
}

#pragma once
// The level's copy of the caption table (assets/languages.json, embedded in every package), parsed
// on first use and kept for the life of the package load. Free functions; the table is owned here.

#include <string>

namespace keyhole {

class CaptionTable;

namespace chrome {

// Null when the embedded table does not parse (said once).
const CaptionTable* captionTable();

// The table's section for level `level`: "level<N>".
std::string captionSection(int level);

}  // namespace chrome
}  // namespace keyhole

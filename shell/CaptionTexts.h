#pragma once
// The shell's copy of the caption table (assets/languages.json, embedded in the app), parsed on
// first use and kept for the run. Free functions; the table is owned here.

namespace keyhole {

class CaptionTable;

namespace shell {

// Null when the embedded table does not parse (said once).
const CaptionTable* captionTable();

// The table's section of the shell's captions.
inline constexpr const char* kCaptionSection = "shell";

}  // namespace shell
}  // namespace keyhole

#pragma once
// Every level the build makes, for the content test over all of them: its definition, its scene
// file and the section of a play script that plays it hostless to the end. The catalogue is written
// by the build (tests/levels/LevelContent.cmake); owned by nobody (static data).

#include <ostream>
#include <string>
#include <vector>

#include "engine/LevelDefinition.h"

namespace keyhole::levelcontent {

struct CatalogueEntry {
  std::string name;  // "level01", "testlevel"
  LevelDefinition (*definition)();
  std::string scene;    // the scene file of the source tree
  std::string play;     // a play script; "" for none
  std::string section;  // its part "# -- <section> --" .. "# -- end of <section> --"
};

const std::vector<CatalogueEntry>& catalogue();

// Tests print a level by its name.
inline void PrintTo(const CatalogueEntry& level, std::ostream* out) { *out << level.name; }

}  // namespace keyhole::levelcontent

#include "levelstate/DataVariant.h"

#include <array>

namespace keyhole {
namespace {

constexpr std::array<DataVariantInfo, 4> kForms{{
    {DataVariant::A, 30, false, false},
    {DataVariant::B, 25, true, true},
    {DataVariant::C, 25, false, false},
    {DataVariant::D, 30, true, true},
}};

// Levels 3, 8 and 9 use clue flags up to 25 only, so the 25-flag form matching their neighbours
// serves: 3 like level 2 (no coin count), 8 and 9 like level 10.
constexpr std::array<DataVariant, 10> kByLevel{
    DataVariant::A,  // 1
    DataVariant::C,  // 2
    DataVariant::C,  // 3
    DataVariant::B,  // 4
    DataVariant::B,  // 5
    DataVariant::B,  // 6
    DataVariant::D,  // 7
    DataVariant::B,  // 8
    DataVariant::B,  // 9
    DataVariant::B,  // 10
};

}  // namespace

const DataVariantInfo& dataVariantInfo(DataVariant variant) { return kForms[static_cast<std::size_t>(variant)]; }

std::optional<DataVariant> dataVariantForLevel(int level) {
  if (level < 1 || level > static_cast<int>(kByLevel.size())) return std::nullopt;
  return kByLevel[static_cast<std::size_t>(level - 1)];
}

std::string_view dataVariantName(DataVariant variant) {
  static constexpr std::array<std::string_view, 4> names{"A", "B", "C", "D"};
  return names[static_cast<std::size_t>(variant)];
}

}  // namespace keyhole

#pragma once
// The four forms of a level's state store and which of the app's own levels carries which. A level
// package picks its form once at load (Data::configure); the table is shared by every package.

#include <optional>
#include <string_view>

namespace keyhole {

enum class DataVariant { A, B, C, D };

// What sets the forms apart: the last clue flag, and two whole numbers that only some forms hold.
struct DataVariantInfo {
  DataVariant variant;
  int clueLast;         // Clue1_saw .. Clue<clueLast>_saw
  bool hasCoincollect;  // coincollect
  bool hasLoadVar;      // loadVar
};

// Fixed ranges shared by every form.
inline constexpr int kPuzzleLast = 30;
inline constexpr int kObjectLast = 65;  // obj_taken and obj_hit
inline constexpr int kClueMax = 30;     // largest clue range of any form
inline constexpr int kOpenLast = 40;
inline constexpr int kSwapLast = 10;
inline constexpr int kZoomHintLast = 50;
inline constexpr int kLayoutLast = 20;   // storearr1 .. storearr20
inline constexpr int kLayoutParts = 64;  // a fresh layout array: "" then 64 times 1

const DataVariantInfo& dataVariantInfo(DataVariant variant);

// The form carried by one of the app's own levels (1 to 10); none for any other number.
std::optional<DataVariant> dataVariantForLevel(int level);

std::string_view dataVariantName(DataVariant variant);  // "A" .. "D"

}  // namespace keyhole

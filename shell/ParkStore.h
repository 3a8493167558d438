#pragma once
// The player's progress and settings as kept in the store "park": the fields with their initial
// values, the read-back that copies valid stored values over them key by key, and the two groups
// that the shell's writers save. Owned by Main for the whole run.

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace keyhole {

class Store;

namespace shell {

inline constexpr int kStoredLevels = 82;  // levels 1..82 are written and read back
inline constexpr int kMapSlots = 100;     // the map's slots; fields exist in memory for all of them

struct ParkFields {
  // Group A (storeobject).
  int Index = 1;         // the next level in order
  double mycoinvar = 0;  // reserved
  int coinPoint = 150;
  int langvar = 1;  // caption language, 1..20
  int hintPoint = 0;

  // Group B (storeobject1).
  int giftDay = 1;  // day of the month the prize wheel was last turned
  double lastFbShare = std::numeric_limits<double>::quiet_NaN();
  double lastFbInvite = std::numeric_limits<double>::quiet_NaN();
  double lastTwShare = std::numeric_limits<double>::quiet_NaN();
  double lastcommanShare = std::numeric_limits<double>::quiet_NaN();
  // Indexed by level number; index 0 is unused. 1..82 start open, 83..100 closed.
  std::array<bool, kMapSlots + 1> levelopen{};
  std::array<bool, kMapSlots + 1> flevelopen{};
  std::array<bool, kMapSlots + 1> wlevelopen{};
  bool isFacebookAvaiable = true;
  bool isFacebookAvaiable1 = false;
  bool isTwitterAvaiable = false;
  bool commanShare = false;

  ParkFields() {
    for (int n = 1; n <= kStoredLevels; ++n) levelopen[static_cast<std::size_t>(n)] = true;
  }
};

// "levelopen_12" and friends.
std::string levelKey(const std::string& family, int level);

// Copies every stored value that is present, not null and valid over its field, in the read-back
// order; a value of the wrong kind or out of range keeps the field as it is (one warning each).
void readPark(const Store& store, ParkFields& fields);

// Copies group A or group B into the store (no flush).
void writeGroupA(const ParkFields& fields, Store& store);
void writeGroupB(const ParkFields& fields, Store& store);

}  // namespace shell
}  // namespace keyhole

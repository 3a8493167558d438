#pragma once
// The level's own store "escape<N>" (the game clip's `sharedobj`): the saved game of one level.
// Routes to the runtime's named store, or to memory when the runtime has none (a test without
// stores). Owned by the game clip; clips write their flags through it. Also restores a saved game
// into Data (`sharedfun`, `storearrshard`), checking what it reads.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "levelstate/DataVariant.h"
#include "platform/store/StoreFile.h"
#include "platform/store/Value.h"

namespace keyhole {

class Store;

class LevelStore {
 public:
  // Shortest layout array the restore leaves: the rebuilt length (the text, then 50 parts), which
  // covers every puzzle's parts.
  static constexpr int kRestoredLayoutParts = 50;
  // Longest play time accepted from a store (whole seconds, exactly representable).
  static constexpr double kMaxTimeCount = 9007199254740991.0;

  // Opens "escape<level>". Without the runtime's stores the level keeps its store in memory.
  void open(int level);
  bool isOpen() const { return open_; }
  const std::string& name() const { return name_; }

  std::optional<Value> get(const std::string& key) const;
  bool has(const std::string& key) const;
  void set(const std::string& key, Value value);
  bool remove(const std::string& key);
  void clear();

  // A saved game exists: the key `saved` holds the text "saved", the one value a game writes. A
  // damaged `saved` (another text or type) is no saved game; open() says so once.
  bool saved() const;
  void markSaved() { set("saved", "saved"); }

  // The two steps of every flag write: the Data member of that name, then its store key.
  void writeFlag(std::string_view name);

  // Copies a saved game into Data, in the fixed order of the restore. `isView` tells which labels
  // are rooms or close-ups of this level; any other stored label resumes in "main1".
  void sharedfun(const std::function<bool(const std::string&)>& isView);
  // Rebuilds every layout array that the restore found missing, and writes it.
  void storearrshard();

  // The stored play time: a whole number of seconds from 0, else 0.
  std::int64_t storedTimeCount() const;
  // The stored score of the last finished game (the same checks), else 0.
  std::int64_t storedGameScore() const;

 private:
  std::int64_t storedWholeNumber(const std::string& key) const;

  Store* store_ = nullptr;
  StoreEntries memory_;  // used when there is no runtime store
  std::string name_;
  bool open_ = false;
  std::array<bool, kLayoutLast + 1> layoutMissing_{};  // by layout number; index 0 unused
};

}  // namespace keyhole

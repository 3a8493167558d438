#pragma once
// File handling for stores: reading a store file, replacing it atomically (temp file in the same
// folder, write, fsync, rename over, fsync the folder) and moving a damaged file aside. POSIX calls;
// every failure comes back as a message, never as success.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace keyhole {

enum class ReadStatus { Ok, Missing, Unreadable };

struct FileRead {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;
  std::string error;  // for Unreadable
};

// Reads a regular file whole. Missing only when nothing is at the path; a directory, a FIFO, a
// symlink loop or a permission error is Unreadable. Never blocks on a FIFO or a device.
FileRead readWholeFile(const std::filesystem::path& path);

// Where a write can be made to fail in tests (the disk-full and crash cases).
enum class WriteFault { None, CreateTemp, Write, Sync, Rename, SyncFolder };

struct FileWrite {
  bool ok = false;
  std::string error;
};

// The temp file a write of `target` goes through in this process ("<file>.tmp-<pid>"): two
// processes on one folder never share one. It is never read as the store.
std::filesystem::path tempPathFor(const std::filesystem::path& target);

// Whether `file` names such a temp file of a store (of any process, the older "<file>.tmp" too).
bool isStoreTemp(const std::filesystem::path& file);

// Removes the store temp files in `folder` that a copy of the game killed mid-write left; only
// for the holder of the folder (DataFolderLock), as another copy's write may be under way. Returns
// how many went.
std::size_t removeLeftoverTemps(const std::filesystem::path& folder);

// Replaces `target` with `bytes`. Up to the rename the old file is untouched; a failure before it
// removes the temp file again.
FileWrite writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                              WriteFault fault = WriteFault::None);

// Renames a damaged `target` to "<file name>.bad-<UTC timestamp>" (with "-2", "-3"... when taken)
// in the same folder. Returns the new path, or nothing with `error` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& target, std::string& error);

}  // namespace keyhole

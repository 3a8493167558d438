// The data folder lock: one holder at a time (a second taker is told who holds it and leaves the
// folder as it was), released with its holder, and the holder clears the store temp files that a
// killed copy left, nothing else.

#include <unistd.h>

#include <fstream>
#include <gtest/gtest.h>

#include "platform/store/DataFolderLock.h"
#include "platform/store/StoreDisk.h"
#include "support/StoreTestSupport.h"

namespace keyhole {
namespace {

using storetest::TempDir;

TEST(DataFolderLock, OneHolderAtATimeUntilItGoes) {
  TempDir dir;
  const std::filesystem::path data = dir / "data";  // not there yet: made by the first taker
  {
    DataFolderLock first = DataFolderLock::acquire(data);
    ASSERT_TRUE(first.held()) << first.why();
    EXPECT_EQ(storetest::readFile(data / DataFolderLock::kFileName), std::to_string(::getpid()) + "\n");

    DataFolderLock second = DataFolderLock::acquire(data);
    EXPECT_EQ(second.state(), DataFolderLock::State::Busy);
    EXPECT_EQ(second.why(), "the data folder " + data.string() + " is in use by another copy of the game (process " +
                                std::to_string(::getpid()) + ")");

    DataFolderLock moved = std::move(first);
    EXPECT_TRUE(moved.held());
    EXPECT_EQ(DataFolderLock::acquire(data).state(), DataFolderLock::State::Busy) << "a move keeps the lock";
  }
  EXPECT_TRUE(DataFolderLock::acquire(data).held()) << "released with its holder";
}

TEST(DataFolderLock, TheHolderClearsOnlyTheTempFilesOfStores) {
  TempDir dir;
  const std::filesystem::path data = dir.path();
  const char* gone[] = {"park.store.tmp", "park.store.tmp-4242", "escape12.store.tmp-7"};
  const char* kept[] = {"park.store",      "notes.tmp",    "park.store.tmp-12x",
                        "park.store.tmp-", ".store.tmp-1", "park.store.tmpfile"};
  for (const char* name : gone) std::ofstream(data / name) << "half";
  for (const char* name : kept) std::ofstream(data / name) << "keep";
  std::filesystem::create_directory(data / "escape3.store.tmp-9");  // not a file: left alone

  DataFolderLock lock = DataFolderLock::acquire(data);
  ASSERT_TRUE(lock.held()) << lock.why();
  for (const char* name : gone) EXPECT_FALSE(std::filesystem::exists(data / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(data / name)) << name;
  EXPECT_TRUE(std::filesystem::is_directory(data / "escape3.store.tmp-9"));
  EXPECT_TRUE(isStoreTemp(tempPathFor(data / "park.store"))) << "this process's own temp name is one of them";
}

TEST(DataFolderLock, AFolderThatCannotBeMadeFails) {
  TempDir dir;
  std::ofstream(dir / "file") << "x";
  DataFolderLock lock = DataFolderLock::acquire(dir / "file" / "data");
  EXPECT_EQ(lock.state(), DataFolderLock::State::Failed);
  EXPECT_NE(lock.why().find("cannot use the data folder " + (dir / "file" / "data").string()), std::string::npos)
      << lock.why();
  std::filesystem::create_directory(dir / "sub");
  std::filesystem::create_directory(dir / "sub" / DataFolderLock::kFileName);
  DataFolderLock folderInTheWay = DataFolderLock::acquire(dir / "sub");
  EXPECT_EQ(folderInTheWay.state(), DataFolderLock::State::Failed) << folderInTheWay.why();
}

}  // namespace
}  // namespace keyhole

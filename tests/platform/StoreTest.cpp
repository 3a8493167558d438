// Store and StoreRegistry: names, one store per name, dirty tracking, flushes, and what an
// interrupted write leaves behind.

#include <filesystem>
#include <gtest/gtest.h>

#include "platform/store/StoreDisk.h"
#include "platform/store/StoreRegistry.h"
#include "tests/platform/support/StoreTestSupport.h"

namespace keyhole {
namespace {

using storetest::filesStartingWith;
using storetest::LogCapture;
using storetest::readFile;
using storetest::TempDir;
using storetest::writeFile;

// Each refused name must give a null store, one error and nothing on disk. The cases bracket what
// passes: ASCII letters and digits in either case, 64 characters at the longest (65 fails), and no
// dot, slash, space, hyphen, underscore, newline, NUL or accented letter.
TEST(StoreRegistry, RefusesNamesThatCouldBecomeAPath) {
  TempDir dir;
  const std::filesystem::path data = dir / "data";
  StoreRegistry stores(data);
  // The NUL case passes its length of 5 explicitly. Built from the literal alone, the string would
  // stop at the NUL and become "pa", which is a plain name of two letters.
  const std::string refused[] = {
      "",
      "../park",
      "a/b",
      "/etc/passwd",
      "park.store",
      ".",
      "..",
      "a b",
      "park\n",
      "clé",
      std::string("pa\0rk", 5),
      "escape-1",
      "escape_1",
      std::string(65, 'a'),
  };
  for (const std::string& name : refused) {
    // PrintToString escapes the newline and the NUL, so the trace still shows which name failed.
    SCOPED_TRACE(testing::PrintToString(name));
    LogCapture logs;
    EXPECT_EQ(stores.open(name), nullptr);
    EXPECT_EQ(logs.count("error"), 1) << logs.dump();
    EXPECT_EQ(logs.reported(), 1) << logs.dump();
    // The first newline has to be the one that ends the line, so a name such as "park\n" must be
    // logged escaped. An empty dump would pass too, as both sides become npos, so this relies on
    // the count checks above.
    EXPECT_EQ(logs.dump().find('\n'), logs.dump().size() - 1) << "one line, no raw newline";
  }
  EXPECT_TRUE(stores.flushDirty().empty());
  // Neither the refused opens nor the flush after them may create the data folder.
  EXPECT_FALSE(std::filesystem::exists(data));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "park"));

  for (const std::string& name :
       std::vector<std::string>{"park", "escape1", "escape82", "P4rk", std::string(64, 'z')}) {
    SCOPED_TRACE(name);
    Store* s = stores.open(name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->path(), data / (name + ".store"));
  }
}

TEST(StoreRegistry, SameNameGivesTheSameStoreAndFlushDirtyWritesOnlyChangedOnes) {
  TempDir dir;
  StoreRegistry stores(dir.path());
  Store* park = stores.open("park");
  Store* level = stores.open("escape1");
  ASSERT_NE(park, nullptr);
  EXPECT_EQ(stores.open("park"), park);
  EXPECT_NE(level, park);
  EXPECT_EQ(stores.dataDir(), dir.path());

  // Opening a store that has no file yet is not a change, so by itself it gives a flush nothing to
  // write.
  EXPECT_FALSE(park->dirty());
  park->set("coinPoint", 150);
  level->set("saved", "saved");
  EXPECT_TRUE(park->dirty());
  // flushDirty returns the failures, so an empty result means that both writes succeeded.
  EXPECT_TRUE(stores.flushDirty().empty());
  EXPECT_FALSE(park->dirty());
  EXPECT_FALSE(level->dirty());
  EXPECT_TRUE(std::filesystem::exists(park->path()));
  EXPECT_TRUE(std::filesystem::exists(level->path()));

  // Writing the value already stored changes nothing, so nothing is rewritten.
  park->set("coinPoint", 150.0);
  // The value went in as the int 150 and came back as the double 150.0; both make the same number
  // Value.
  EXPECT_FALSE(park->dirty());
  park->set("coinPoint", 135);
  EXPECT_TRUE(park->dirty());
  EXPECT_FALSE(level->dirty());
  // Clearing a store that held an entry counts as a change, and the emptied state must reach the
  // disk like any other.
  level->clear();
  EXPECT_TRUE(level->dirty());
  EXPECT_TRUE(stores.flushDirty().empty());

  // A second registry on the same folder has its own stores, so these values come from the files
  // and not from the first registry's memory.
  StoreRegistry again(dir.path());
  EXPECT_EQ(again.open("park")->get("coinPoint"), Value(135));
  EXPECT_EQ(again.open("escape1")->size(), 0u);
}

TEST(StoreRegistry, WhatIsLeftDirtyIsWrittenWhenTheRegistryGoes) {
  TempDir dir;
  {
    // The inner scope ends the registry with the change still unsaved; its destructor has to do
    // the write that the second registry then reads.
    StoreRegistry stores(dir.path());
    stores.open("escape2")->set("timeCount", 61);  // the level never flushes
  }
  StoreRegistry again(dir.path());
  EXPECT_EQ(again.open("escape2")->get("timeCount"), Value(61));
}

TEST(StoreRegistry, CreatesAMissingDataFolderOnFirstWrite) {
  TempDir dir;
  // Two levels are missing here, so creating only the last folder would not be enough.
  const auto data = dir / "deep" / "keyhole";
  StoreRegistry stores(data);
  stores.open("park")->set("Index", 1);
  EXPECT_TRUE(stores.flushDirty().empty());
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "park.store"));
}

// A write cut off before its rename (the process was killed) leaves only a temp file, which is
// never taken for the store: the last good file is what the next run reads.
TEST(StoreInterruptedWrite, TempFileWithoutRenameLeavesTheLastGoodFile) {
  const std::string tempContents[] = {
      "",                             // created, nothing written
      "keyhole-store 1\ns5:Index d",  // half written
      "garbage\n",                    // anything at all
  };
  for (const std::string& temp : tempContents) {
    SCOPED_TRACE(testing::PrintToString(temp));
    TempDir dir;
    {
      // The first run leaves a good file with Index 3, then puts the temp file where the store's
      // own flush would write it. That is the state a process killed before the rename leaves
      // behind.
      StoreRegistry stores(dir.path());
      Store* s = stores.open("park");
      s->set("Index", 3);
      s->set("langvar", 2);
      ASSERT_TRUE(s->flush());
      writeFile(tempPathFor(s->path()), temp);
    }
    {
      // The capture starts before the open, because a stale temp file must not cause even a
      // warning while the store is read.
      LogCapture logs;
      StoreRegistry stores(dir.path());
      Store* s = stores.open("park");
      EXPECT_EQ(logs.reported(), 0) << logs.dump();
      EXPECT_EQ(s->get("Index"), Value(3));
      EXPECT_EQ(s->get("langvar"), Value(2));
      EXPECT_FALSE(s->dirty());
      // The next write goes through the stale temp file and replaces the store.
      s->set("Index", 4);
      ASSERT_TRUE(s->flush());
      // The rename moves the temp file onto the store, so after a good flush none is left.
      EXPECT_FALSE(std::filesystem::exists(tempPathFor(s->path())));
    }
    StoreRegistry stores(dir.path());
    EXPECT_EQ(stores.open("park")->get("Index"), Value(4));
  }
}

TEST(StoreInterruptedWrite, TempFileAloneIsNoStore) {
  TempDir dir;
  std::filesystem::path file = dir / "park.store";
  // The temp file begins with the proper header line, so it is its name, not its content, that
  // keeps it from being read as the store.
  writeFile(tempPathFor(file), "keyhole-store 1\n");
  LogCapture logs;
  StoreRegistry stores(dir.path());
  Store* s = stores.open("park");
  EXPECT_EQ(s->size(), 0u);
  EXPECT_FALSE(s->dirty());
  EXPECT_EQ(logs.reported(), 0) << logs.dump();
}

// Each round damages park.store again and opens it in a new registry, since a registry that
// already has the store would hand back the same one. The file moved aside must keep its bytes.
TEST(StoreDamage, EachDamagedFileIsKeptUnderItsOwnName) {
  TempDir dir;
  for (int round = 0; round < 3; ++round) {
    writeFile(dir / "park.store", "damaged " + std::to_string(round));
    LogCapture logs;
    StoreRegistry stores(dir.path());
    Store* s = stores.open("park");
    ASSERT_TRUE(s->movedAside().has_value());
    EXPECT_EQ(readFile(*s->movedAside()), "damaged " + std::to_string(round));
    EXPECT_EQ(logs.count("warning"), 1);
  }
  // Three damaged files need three names: if a later round reused a name, an earlier file would be
  // lost and the count would fall below 3.
  EXPECT_EQ(filesStartingWith(dir.path(), "park.store.bad-").size(), 3u);
}

}  // namespace
}  // namespace keyhole

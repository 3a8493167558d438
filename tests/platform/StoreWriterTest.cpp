// The background writer: saves hand the newest snapshot over and return, a flush is the point
// where every write has landed, the newest snapshot wins, and failures come back to the store on
// the frame thread (logged once, retried) as with writes made in place.

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/StoreRegistry.h"
#include "platform/store/StoreWriter.h"
#include "tests/platform/support/StoreTestSupport.h"

namespace keyhole {
namespace {

using storetest::LogCapture;
using storetest::TempDir;

Value onDisk(const std::filesystem::path& dir, const std::string& store, const std::string& key) {
  StoreRegistry reader(dir);
  return reader.open(store)->get(key).value_or(Value());
}

TEST(StoreWriter, SavesLandInOrderAndTheNewestSnapshotWins) {
  TempDir dir;
  StoreWriter writer;
  auto slot = writer.makeSlot();
  const auto file = dir / "w.store";
  for (std::uint64_t g = 1; g <= 200; ++g) {
    StoreEntries entries{{"generation", Value(static_cast<double>(g))}};
    writer.submit(slot, {file, formatStoreFile(entries).bytes, WriteFault::None, g});
  }
  writer.waitAll();
  EXPECT_FALSE(writer.busy(*slot));
  auto landed = writer.collect(*slot);
  ASSERT_FALSE(landed.empty());
  EXPECT_LE(landed.size(), 200u);
  for (std::size_t i = 1; i < landed.size(); ++i) EXPECT_LT(landed[i - 1].generation, landed[i].generation);
  EXPECT_EQ(landed.back().generation, 200u) << "the last snapshot handed over is always written";
  for (const auto& l : landed) EXPECT_TRUE(l.result.ok) << l.result.error;
  EXPECT_EQ(onDisk(dir.path(), "w", "generation"), Value(200));
  EXPECT_TRUE(writer.collect(*slot).empty());
}

// A writer destroyed with snapshots still queued writes every one of them before its thread
// stops: the last snapshot of each store reaches the disk.
TEST(StoreWriter, DestroyedWithWritesQueuedItWritesThemAll) {
  TempDir dir;
  constexpr int kStores = 40;
  {
    StoreWriter writer;
    std::vector<std::shared_ptr<StoreWriter::Slot>> slots;
    for (int s = 0; s < kStores; ++s) slots.push_back(writer.makeSlot());
    for (std::uint64_t g = 1; g <= 3; ++g) {
      for (int s = 0; s < kStores; ++s) {
        StoreEntries entries{{"generation", Value(static_cast<double>(g))}};
        writer.submit(slots[static_cast<std::size_t>(s)], {dir / ("q" + std::to_string(s) + ".store"),
                                                           formatStoreFile(entries).bytes, WriteFault::None, g});
      }
    }
  }  // no wait: the destructor alone
  for (int s = 0; s < kStores; ++s)
    EXPECT_EQ(onDisk(dir.path(), "q" + std::to_string(s), "generation"), Value(3)) << "store q" << s;
}

TEST(StoreWriter, SaveReturnsAtOnceAndTheStoreStaysDirtyUntilAFlushTakesTheResultIn) {
  TempDir dir;
  LogCapture logs;
  StoreRegistry stores(dir.path(), StoreWrites::Background);
  Store* park = stores.open("park");
  Store* level = stores.open("escape1");
  for (int turn = 1; turn <= 50; ++turn) {
    park->set("coinPoint", turn);
    if (turn % 10 == 0) level->set("timeCount", turn);
    stores.saveDirty();
    // Whatever the writer has done by now, only the frame thread's own calls take results in.
    EXPECT_TRUE(park->dirty());
  }
  EXPECT_TRUE(stores.flushDirty().empty());
  EXPECT_FALSE(park->dirty());
  EXPECT_FALSE(level->dirty());
  EXPECT_EQ(onDisk(dir.path(), "park", "coinPoint"), Value(50));
  EXPECT_EQ(onDisk(dir.path(), "escape1", "timeCount"), Value(50));

  // A flush of one store waits for that store's writes, the ones handed over before included.
  park->set("coinPoint", 51);
  stores.saveDirty();
  park->set("coinPoint", 52);
  EXPECT_TRUE(park->flush());
  EXPECT_EQ(onDisk(dir.path(), "park", "coinPoint"), Value(52));
  EXPECT_EQ(logs.reported(), 0) << logs.dump();
}

TEST(StoreWriter, ClosingTheRegistryWaitsForEverySaveHandedOver) {
  TempDir dir;
  {
    StoreRegistry stores(dir.path(), StoreWrites::Background);
    Store* s = stores.open("escape1");
    for (int i = 0; i < 20; ++i) {
      s->set("k" + std::to_string(i), i);
      stores.saveDirty();
    }
  }
  StoreRegistry reader(dir.path());
  EXPECT_EQ(reader.open("escape1")->size(), 20u);
}

TEST(StoreWriter, FailedBackgroundWriteIsReportedOnceRetriedAndNeverTakenForSuccess) {
  TempDir dir;
  StoreRegistry stores(dir.path(), StoreWrites::Background);
  Store* s = stores.open("escape1");
  s->set("timeCount", 10);
  ASSERT_TRUE(stores.flushDirty().empty());

  LogCapture logs;
  s->setWriteFaultForTest(WriteFault::Rename);
  for (int turn = 11; turn <= 20; ++turn) {
    s->set("timeCount", turn);
    stores.saveDirty();
  }
  auto failures = stores.flushDirty();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].store, "escape1");
  EXPECT_NE(failures[0].message.find("rename"), std::string::npos) << failures[0].message;
  EXPECT_TRUE(s->dirty());
  // Later turns try again without changes of their own, and say nothing new.
  for (int turn = 0; turn < 3; ++turn) stores.saveDirty();
  EXPECT_EQ(stores.flushDirty().size(), 1u);
  EXPECT_EQ(logs.count("error"), 1) << logs.dump();
  EXPECT_EQ(onDisk(dir.path(), "escape1", "timeCount"), Value(10));

  s->setWriteFaultForTest(WriteFault::None);
  stores.saveDirty();
  EXPECT_TRUE(stores.flushDirty().empty());
  EXPECT_FALSE(s->dirty());
  EXPECT_EQ(logs.count("warning"), 1) << "one line saying it is saved again: " << logs.dump();
  EXPECT_EQ(onDisk(dir.path(), "escape1", "timeCount"), Value(20));
}

}  // namespace
}  // namespace keyhole

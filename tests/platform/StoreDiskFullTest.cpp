// Writes that fail (a full disk, an I/O error at any step, a read-only folder) are reported,
// never as success, and the last good file survives. A tiny tmpfs gives a real full disk where
// mounting is allowed; the injected failures run everywhere.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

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

// A tmpfs of `size` mounted on a folder of its own; unmounted at the end.
class TinyTmpfs {
 public:
  TinyTmpfs(const std::filesystem::path& at, const char* size) : path_(at) {
    std::filesystem::create_directories(at);
    const std::string options = std::string("size=") + size + ",mode=0700";
    mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    if (!mounted_) why_ = std::strerror(errno);
  }
  ~TinyTmpfs() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  bool setReadOnly(bool ro) {
    return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV | (ro ? MS_RDONLY : 0),
                   nullptr) == 0;
  }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
  std::string why_;
};

void fillSmallStore(Store& s) {
  s.set("Index", 12);
  s.set("coinPoint", 135);
  for (int n = 1; n <= 82; ++n) s.set("levelopen_" + std::to_string(n), true);
}

TEST(StoreDiskFull, FullTmpfsReportsTheFailureAndKeepsTheOldFile) {
  TempDir dir;
  TinyTmpfs disk(dir / "disk", "64k");
  if (!disk.mounted())
    GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.why() << "); the injected failures cover this";

  StoreRegistry stores(dir / "disk");
  Store* s = stores.open("park");
  fillSmallStore(*s);
  ASSERT_TRUE(s->flush());
  const std::string before = readFile(s->path());

  LogCapture logs;
  s->set("big", std::string(200 * 1024, 'x'));  // more than the whole disk
  FlushResult r = s->flush();
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find(std::strerror(ENOSPC)), std::string::npos) << r.message;
  EXPECT_TRUE(s->dirty());
  EXPECT_EQ(readFile(s->path()), before);
  EXPECT_FALSE(std::filesystem::exists(tempPathFor(s->path()))) << "the partial temp file must not eat the space";

  // The runtime's flush at the end of each turn sees it too, without a new line on stderr each time.
  for (int turn = 0; turn < 3; ++turn) {
    auto failures = stores.flushDirty();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].store, "park");
  }
  EXPECT_EQ(logs.count("error"), 1) << logs.dump();

  s->remove("big");
  s->set("Index", 13);
  EXPECT_TRUE(s->flush());
  EXPECT_EQ(logs.count("warning"), 1) << "one line saying it is saved again: " << logs.dump();
  StoreRegistry again(dir / "disk");
  EXPECT_EQ(again.open("park")->get("Index"), Value(13));
  EXPECT_FALSE(again.open("park")->has("big"));
}

TEST(StoreDiskFull, InjectedFailureAtEachWriteStepIsReportedAndKeepsTheOldFile) {
  struct Row {
    const char* what;
    WriteFault fault;
    bool oldFileSurvives;  // false only once the rename has happened
  };
  const Row rows[] = {
      {"temp file cannot be created", WriteFault::CreateTemp, true},
      {"disk full halfway through", WriteFault::Write, true},
      {"fsync fails", WriteFault::Sync, true},
      {"rename fails", WriteFault::Rename, true},
      {"folder fsync fails after the rename", WriteFault::SyncFolder, false},
  };
  // The same with writes made in place and with writes on the background writer.
  for (StoreWrites writes : {StoreWrites::Synchronous, StoreWrites::Background})
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.what) + (writes == StoreWrites::Background ? ", in the background" : ""));
      TempDir dir;
      StoreRegistry stores(dir.path(), writes);
      Store* s = stores.open("escape1");
      s->set("saved", "saved");
      s->set("timeCount", 10);
      ASSERT_TRUE(s->flush());
      const std::string before = readFile(s->path());

      LogCapture logs;
      s->setWriteFaultForTest(row.fault);
      s->set("timeCount", 11);
      for (int attempt = 0; attempt < 3; ++attempt) {
        FlushResult r = s->flush();
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(static_cast<bool>(r));
        EXPECT_FALSE(r.message.empty());
        EXPECT_TRUE(s->dirty());
      }
      EXPECT_EQ(stores.flushDirty().size(), 1u);
      EXPECT_EQ(logs.count("error"), 1) << logs.dump();
      EXPECT_FALSE(std::filesystem::exists(tempPathFor(s->path())));
      if (row.oldFileSurvives) {
        EXPECT_EQ(readFile(s->path()), before);
        StoreRegistry reader(dir.path());
        EXPECT_EQ(reader.open("escape1")->get("timeCount"), Value(10));
      }

      s->setWriteFaultForTest(WriteFault::None);
      EXPECT_TRUE(s->flush());
      EXPECT_FALSE(s->dirty());
      StoreRegistry reader(dir.path());
      EXPECT_EQ(reader.open("escape1")->get("timeCount"), Value(11));
    }
}

// A damaged file that cannot be moved aside is never written over: the flush fails until it can be
// moved, and only then is a good file written.
TEST(StoreDiskFull, DamagedFileThatCannotBeMovedAsideIsNeverWrittenOver) {
  TempDir dir;
  std::filesystem::path folder = dir.path();
  std::unique_ptr<TinyTmpfs> disk;
  std::function<void(bool)> setReadOnly;
  if (::geteuid() != 0) {
    setReadOnly = [&](bool ro) { ::chmod(folder.c_str(), ro ? 0500 : 0700); };
  } else {
    // Root renames in any folder whatever its mode; a read-only mount stops even root.
    folder = dir / "disk";
    disk = std::make_unique<TinyTmpfs>(folder, "64k");
    if (!disk->mounted()) GTEST_SKIP() << "running as root and cannot mount a tmpfs (" << disk->why() << ")";
    setReadOnly = [&](bool ro) { ASSERT_TRUE(disk->setReadOnly(ro)); };
  }
  const auto file = folder / "park.store";
  writeFile(file, "damaged");
  setReadOnly(true);

  LogCapture logs;
  StoreRegistry stores(folder);
  Store* s = stores.open("park");
  EXPECT_EQ(s->size(), 0u);
  EXPECT_EQ(logs.count("warning"), 1) << logs.dump();
  EXPECT_FALSE(s->movedAside().has_value());
  s->set("Index", 2);
  EXPECT_FALSE(s->flush().ok);
  EXPECT_EQ(readFile(file), "damaged");

  setReadOnly(false);
  EXPECT_TRUE(s->flush().ok);
  auto kept = filesStartingWith(folder, "park.store.bad-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(readFile(kept[0]), "damaged");
  StoreRegistry again(folder);
  EXPECT_EQ(again.open("park")->get("Index"), Value(2));
}

}  // namespace
}  // namespace keyhole

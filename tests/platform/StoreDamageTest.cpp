// A store file that cannot be read, whatever the damage, is kept aside, the store starts empty
// with one warning, and the next flush writes a good file.

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <sys/stat.h>

#include "platform/store/StoreFile.h"
#include "platform/store/StoreRegistry.h"
#include "tests/platform/support/StoreTestSupport.h"

namespace keyhole {
namespace {

using storetest::filesStartingWith;
using storetest::LogCapture;
using storetest::readFile;
using storetest::TempDir;
using storetest::writeFile;

// Builds one valid store file, derives damaged files from it, and checks how a registry copes when
// it opens each one. damages() turns the good bytes into rows, and each row's callback plants its
// damage at the path it is given. The tests run that callback in a fresh folder before any
// registry opens the store, because the damage is met at open. A second registry on the same
// folder then shows what the flush really left on disk.
std::string goodStoreFile() {
  StoreEntries e;
  e["Index"] = 3;
  e["langvar"] = 1;
  e["lastFbShare"] = std::numeric_limits<double>::quiet_NaN();
  e["levelopen_1"] = true;
  e["flevelopen_1"] = false;
  e["currentlabel"] = "zoom12";
  e["inv1"] = Value(Value::Array{true, 1, 7, 2});
  e["inv2"] = Value(Value::Array{});
  e["storearr1"] = Value(Value::Array{"", 1, 3, 2});
  e["nothing"] = Value();
  e["uni"] = "☃";
  StoreFormatResult f = formatStoreFile(e);
  EXPECT_TRUE(f.ok);
  return f.bytes;
}

struct Damage {
  std::string what;
  // Called once per test on a path where nothing exists yet, so it may create a file, folder, link
  // or FIFO there.
  std::function<void(const std::filesystem::path& file)> make;
  bool keptBytesCheckable;  // the kept file is a regular file whose bytes we wrote
  std::string bytes;
};

std::vector<Damage> damages(const std::string& good) {
  std::vector<Damage> out;
  // The inner lambda copies the bytes because the row outlives this call; the same bytes go into
  // the row for comparison with the kept file.
  auto bytesRow = [&](std::string what, std::string bytes) {
    out.push_back({std::move(what), [bytes](const std::filesystem::path& f) { writeFile(f, bytes); }, true, bytes});
  };
  // Stops short of the full length, so each row is a proper prefix: a 200-byte file would give
  // cuts to 0 through 199 bytes.
  for (std::size_t n = 0; n < good.size(); ++n) bytesRow("cut to " + std::to_string(n) + " bytes", good.substr(0, n));
  for (std::size_t i = 0; i < good.size(); ++i) {
    std::string flipped = good;
    // XOR with 0xFF inverts all eight bits, so the byte is sure to change: 'e' (0x65) becomes
    // 0x9A.
    flipped[i] = static_cast<char>(flipped[i] ^ 0xFF);
    bytesRow("byte " + std::to_string(i) + " flipped", flipped);
  }
  bytesRow("empty", "");
  // The literal is split after \x7f because E is a hex digit and would otherwise be read as part
  // of the escape.
  bytesRow("garbage",
           "\x7f"
           "ELF\x02\x01\x01 not a store at all \xff\xfe");
  bytesRow("extra bytes after the end line", good + "x");
  bytesRow("two files glued together", good + good);
  out.push_back({"a folder in its place",
                 [](const std::filesystem::path& f) {
                   std::filesystem::create_directory(f);
                   writeFile(f / "inside", "kept");
                 },
                 false, ""});
  // The target is the link's own file name, resolved in the link's folder, so it points at itself.
  out.push_back({"a symlink loop (cannot be opened, even by root)",
                 [](const std::filesystem::path& f) { std::filesystem::create_symlink(f.filename(), f); }, false, ""});
  // A plain blocking open for reading waits for a writer, and none ever comes here.
  out.push_back({"a FIFO (must not hang)",
                 [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, false, ""});
  // Root reads files whatever their mode, so for root this row would be an undamaged store.
  if (::geteuid() != 0) {
    out.push_back({"no read permission",
                   [good](const std::filesystem::path& f) {
                     writeFile(f, good);
                     ::chmod(f.c_str(), 0);
                   },
                   false, ""});
  }
  return out;
}

TEST(StoreDamage, EveryDamagedFileStartsEmptyKeptAsideWithOneWarningAndIsRewritten) {
  const std::string good = goodStoreFile();
  ASSERT_TRUE(parseStoreFile(good).ok);
  if (::geteuid() == 0) std::cout << "[ note ] running as root: the permission row is skipped\n";
  int rows = 0;
  for (const Damage& d : damages(good)) {
    SCOPED_TRACE(d.what);
    ++rows;
    TempDir dir;
    const std::filesystem::path file = dir / "escape1.store";
    d.make(file);
    {
      // Capture starts before the registry so the warning given at open is counted. The scope ends
      // the first registry before the second one reads the folder.
      LogCapture logs;
      StoreRegistry stores(dir.path());
      Store* s = stores.open("escape1");
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->size(), 0u);
      EXPECT_FALSE(s->has("Index"));
      EXPECT_EQ(logs.count("warning"), 1) << logs.dump();
      EXPECT_EQ(logs.reported(), 1) << logs.dump();

      // Kept aside under a timestamped name, the original path free for a good file.
      auto kept = filesStartingWith(dir.path(), "escape1.store.bad-");
      ASSERT_EQ(kept.size(), 1u);
      ASSERT_TRUE(s->movedAside().has_value());
      EXPECT_EQ(*s->movedAside(), kept[0]);
      // symlink_status looks at the link itself; following the looping link would give an error
      // instead of showing whether it is still there.
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
      // The other rows keep a folder, a link, a FIFO or an unreadable file, which cannot simply be
      // read back.
      if (d.keptBytesCheckable) {
        EXPECT_EQ(readFile(kept[0]), d.bytes);
      }

      s->set("saved", "saved");
      EXPECT_TRUE(stores.flushDirty().empty());
      EXPECT_EQ(logs.reported(), 1) << logs.dump();
    }
    LogCapture logs;
    StoreRegistry stores(dir.path());
    Store* s = stores.open("escape1");
    EXPECT_EQ(logs.reported(), 0) << logs.dump();
    // Only the key set after the damage may be there; an old key would mean that damaged content
    // leaked into the new file.
    EXPECT_EQ(s->keys(), std::vector<std::string>{"saved"});
    EXPECT_TRUE(parseStoreFile(readFile(file)).ok);
  }
  std::cout << "[ note ] damaged files tried: " << rows << "\n";
}

// Opened and flushed with no write in between (a level that only reads its saved game): the flush
// still replaces the missing file with a good, empty one.
TEST(StoreDamage, ADamagedStoreFlushedWithoutAWriteLeavesAValidEmptyFile) {
  const std::string good = goodStoreFile();
  // These must match the labels made by damages() exactly; the count at the end fails if one no
  // longer does.
  const std::set<std::string> rows{"empty", "garbage", "cut to 10 bytes", "byte 3 flipped", "a folder in its place"};
  int tried = 0;
  for (const Damage& d : damages(good)) {
    if (!rows.count(d.what)) continue;
    SCOPED_TRACE(d.what);
    ++tried;
    TempDir dir;
    const std::filesystem::path file = dir / "escape1.store";
    d.make(file);
    {
      LogCapture logs;
      StoreRegistry stores(dir.path());
      ASSERT_NE(stores.open("escape1"), nullptr);
      EXPECT_TRUE(stores.flushDirty().empty());
    }
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    StoreParseResult parsed = parseStoreFile(readFile(file));
    EXPECT_TRUE(parsed.ok) << parsed.error;
    EXPECT_TRUE(parsed.entries.empty());
    LogCapture logs;
    StoreRegistry stores(dir.path());
    EXPECT_EQ(stores.open("escape1")->size(), 0u);
    EXPECT_EQ(logs.reported(), 0) << logs.dump();
  }
  EXPECT_EQ(tried, static_cast<int>(rows.size()));
}

}  // namespace
}  // namespace keyhole

// Reading a text file against its cap: a file of exactly the cap is read whole, one byte more is
// refused with the cap named; for each kind of file the runtime reads.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "platform/core/TextFile.h"

namespace keyhole {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  TextFileTest() {
    std::string pattern = (fs::temp_directory_path() / "keyhole-textfile-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~TextFileTest() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string write(const std::string& name, std::size_t bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << std::string(bytes, 'k');
    return p.string();
  }

  fs::path dir_;
};

TEST_F(TextFileTest, AFileOfExactlyTheCapIsReadWholeAndOneByteMoreIsRefused) {
  struct Cap {
    const char* kind;
    std::size_t bytes;
    const char* named;
  };
  for (const Cap& cap : {Cap{"settings", kSettingsFileCap, "1 MiB"}, Cap{"play script", kPlayScriptCap, "1 MiB"},
                         Cap{"digest table", kDigestTableCap, "1 MiB"}, Cap{"a small cap", 10, "10 bytes"}}) {
    SCOPED_TRACE(cap.kind);
    std::string why;
    const std::optional<std::string> whole = readTextFile(write("at-cap", cap.bytes), cap.bytes, &why);
    ASSERT_TRUE(whole.has_value()) << why;
    EXPECT_EQ(whole->size(), cap.bytes);
    EXPECT_EQ(whole->find_first_not_of('k'), std::string::npos);

    why.clear();
    EXPECT_FALSE(readTextFile(write("over-cap", cap.bytes + 1), cap.bytes, &why).has_value());
    EXPECT_EQ(why, std::string("larger than the ") + cap.named + " such a file may hold");
  }
}

}  // namespace
}  // namespace keyhole

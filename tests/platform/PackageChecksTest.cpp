/*
 * Gives `checkElfBounds` a real built package, which must pass, and then shortened or altered
 * copies of it, which must each come back with a reason. The damage is placed with offsets read
 * from the package's own ELF headers, so the cases do not depend on the layout of one particular
 * build. The remaining tests compare `sha256Hex` with known digests and run `DigestTable` over
 * good and bad text, where a single bad line must refuse the whole table.
 */
#include <elf.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/package/DigestTable.h"
#include "platform/package/PackageChecks.h"
#include "support/PackageTestSupport.h"

namespace keyhole {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Read on first use and shared by the tests, so a test that changes bytes must work on a copy. It
// is empty when the package was not built, which is why the tests assert on it first.
const Bytes& realPackage() {
  static const Bytes bytes = test::testPackage("counter1");
  return bytes;
}

// Copies the header out because a byte buffer promises no alignment for the struct. `b` must hold
// at least `sizeof(Elf64_Ehdr)` bytes; nothing here checks it.
Elf64_Ehdr headerOf(const Bytes& b) {
  Elf64_Ehdr eh;
  std::memcpy(&eh, b.data(), sizeof eh);
  return eh;
}

TEST(PackageChecks, ABuiltPackagePasses) {
  ASSERT_GT(realPackage().size(), sizeof(Elf64_Ehdr)) << "test package missing";
  EXPECT_EQ(checkElfBounds(realPackage()), std::nullopt);
}

// Cuts that land in each part of the file: the header, the program headers, the segments, and the
// section header table at the very end.
TEST(PackageChecks, EveryTruncationIsRefused) {
  const Bytes& full = realPackage();
  ASSERT_FALSE(full.empty());
  const Elf64_Ehdr eh = headerOf(full);
  // Several cuts sit right on an edge: one byte short of a full ELF header, exactly the header and
  // nothing more, one byte short of the program header table, and the section header table missing
  // whole or but for its first byte.
  const std::size_t cuts[] = {
      0,
      1,
      4,
      16,
      sizeof(Elf64_Ehdr) - 1,
      sizeof(Elf64_Ehdr),
      eh.e_phoff + eh.e_phnum * sizeof(Elf64_Phdr) - 1,
      full.size() / 4,
      full.size() / 2,
      eh.e_shoff,
      eh.e_shoff + 1,
      full.size() - 1,
  };
  for (std::size_t cut : cuts) {
    // A cut at or past the full size would remove nothing and prove nothing, so the offsets taken
    // from the header are checked too.
    ASSERT_LT(cut, full.size());
    auto error = checkElfBounds(std::span(full.data(), cut));
    ASSERT_TRUE(error.has_value()) << "cut at " << cut << " of " << full.size() << " passed";
    EXPECT_FALSE(error->empty());
  }
}

struct Corruption {
  const char* name;
  std::function<void(Bytes&)> apply;
  const char* expected;  // part of the reason
};

// Name `T` at the call. `put<Elf64_Half>(b, at, 0)` writes two bytes, while a deduced `int` would
// write four and spill into the next field. The offset is not checked against the size.
template <class T>
void put(Bytes& b, std::size_t offset, T value) {
  std::memcpy(b.data() + offset, &value, sizeof value);
}

// Returns the byte offset of the first `PT_LOAD` program header, not its index, so a field offset
// can be added directly. Zero means none was found.
std::size_t firstLoadHeader(const Bytes& b) {
  const Elf64_Ehdr eh = headerOf(b);
  for (int i = 0; i < eh.e_phnum; ++i) {
    Elf64_Phdr ph;
    std::size_t at = eh.e_phoff + i * sizeof(Elf64_Phdr);
    std::memcpy(&ph, b.data() + at, sizeof ph);
    if (ph.p_type == PT_LOAD) return at;
  }
  return 0;
}

TEST(PackageChecks, MalformedHeadersAreRefusedWithAReason) {
  // Each row damages one field and names a piece of the expected reason, so a refusal by the wrong
  // check also fails. The overflow rows catch sums that wrap: `e_phoff` becomes 2^64 - 17, and
  // adding a single 56-byte program header would wrap round to 39, which looks like a valid end.
  const Corruption cases[] = {
      {"magic", [](Bytes& b) { b[1] = 'X'; }, "not an ELF"},
      {"32-bit", [](Bytes& b) { b[EI_CLASS] = ELFCLASS32; }, "64-bit"},
      {"big-endian", [](Bytes& b) { b[EI_DATA] = ELFDATA2MSB; }, "little-endian"},
      {"executable", [](Bytes& b) { put<Elf64_Half>(b, offsetof(Elf64_Ehdr, e_type), ET_EXEC); }, "shared object"},
      {"machine", [](Bytes& b) { put<Elf64_Half>(b, offsetof(Elf64_Ehdr, e_machine), EM_386); }, "machine"},
      {"no program headers", [](Bytes& b) { put<Elf64_Half>(b, offsetof(Elf64_Ehdr, e_phnum), 0); }, "no program"},
      {"huge program header count", [](Bytes& b) { put<Elf64_Half>(b, offsetof(Elf64_Ehdr, e_phnum), 0xffff); },
       "too many"},
      {"program header size", [](Bytes& b) { put<Elf64_Half>(b, offsetof(Elf64_Ehdr, e_phentsize), 32); },
       "header size"},
      {"program headers past the end", [](Bytes& b) { put<Elf64_Off>(b, offsetof(Elf64_Ehdr, e_phoff), b.size() - 8); },
       "program header table"},
      {"program header offset overflow",
       [](Bytes& b) { put<Elf64_Off>(b, offsetof(Elf64_Ehdr, e_phoff), ~Elf64_Off{0} - 16); }, "program header table"},
      {"section headers past the end", [](Bytes& b) { put<Elf64_Off>(b, offsetof(Elf64_Ehdr, e_shoff), b.size()); },
       "section header table"},
      {"huge section count", [](Bytes& b) { put<Elf64_Half>(b, offsetof(Elf64_Ehdr, e_shnum), 0xffff); }, "too many"},
      {"section name index",
       [](Bytes& b) { put<Elf64_Half>(b, offsetof(Elf64_Ehdr, e_shstrndx), headerOf(b).e_shnum); }, "name table"},
      {"segment past the end",
       [](Bytes& b) { put<Elf64_Xword>(b, firstLoadHeader(b) + offsetof(Elf64_Phdr, p_filesz), b.size()); }, "segment"},
      {"segment offset overflow",
       [](Bytes& b) { put<Elf64_Off>(b, firstLoadHeader(b) + offsetof(Elf64_Phdr, p_offset), ~Elf64_Off{0}); },
       "segment"},
      {"section past the end",
       [](Bytes& b) {
         // One `Elf64_Shdr` past `e_shoff` skips section 0. A size equal to the whole file runs
         // past the end for any offset above zero.
         const Elf64_Ehdr eh = headerOf(b);
         // Section 1 holds file bytes in every linker output.
         put<Elf64_Xword>(b, eh.e_shoff + sizeof(Elf64_Shdr) + offsetof(Elf64_Shdr, sh_size), b.size());
       },
       "section 1"},
  };
  ASSERT_FALSE(realPackage().empty());
  for (const auto& c : cases) {
    // A fresh copy per row, so damage does not add up from one case to the next.
    Bytes b = realPackage();
    c.apply(b);
    auto error = checkElfBounds(b);
    ASSERT_TRUE(error.has_value()) << c.name << " passed";
    EXPECT_NE(error->find(c.expected), std::string::npos) << c.name << ": " << *error;
  }
}

TEST(PackageChecks, Sha256MatchesKnownDigests) {
  const std::string abc = "abc";
  EXPECT_EQ(sha256Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256Hex(std::span(reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size())),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

const std::string kDigestA(64, 'a');
// Upper and lower case are mixed on purpose: the table must accept both and hand the digest back
// in lower case.
const std::string kDigestB = "0123456789ABCDEF0123456789abcdef0123456789abcdef0123456789abcdef";

TEST(DigestTableParse, AcceptsCommentsBlankLinesAndCrlf) {
  std::string error;
  // The second entry ends without a line break, so the last line must count even when nothing
  // closes it.
  auto table = DigestTable::parse("# header\n\nlevel11 " + kDigestA + "\r\nlevel82 " + kDigestB, &error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->size(), 2u);
  EXPECT_EQ(table->digestFor(11), kDigestA);
  EXPECT_EQ(table->digestFor(82), "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
  EXPECT_EQ(table->digestFor(12), std::nullopt);
  // Empty text is a valid table with no entries, not a failure.
  EXPECT_TRUE(DigestTable::parse("")->empty());
}

TEST(DigestTableParse, RefusesTheWholeTableOnAnyBadLine) {
  struct Case {
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {"level11 " + kDigestA.substr(1), "64 hexadecimal"},
      {"level11 " + kDigestA + "a", "64 hexadecimal"},
      {"level11 " + kDigestA.substr(1) + "g", "64 hexadecimal"},
      {"level11  " + kDigestA, "64 hexadecimal"},
      {"level11\t" + kDigestA, "one space"},
      {"level11 " + kDigestA + " ", "64 hexadecimal"},
      {" level11 " + kDigestA, "expected"},
      {"Level11 " + kDigestA, "expected"},
      {"level " + kDigestA, "missing level"},
      {"level011 " + kDigestA, "leading zeros"},
      {"level0 " + kDigestA, "at least 1"},
      {"level99999999999 " + kDigestA, "out of range"},
      {"level11 " + kDigestA + "\nlevel11 " + kDigestA, "twice"},
      {"level11 " + kDigestA + "\ngarbage", "line 2"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DigestTable::parse(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(DigestTableParse, TheShippedTableParses) {
  std::string error;
  auto table = DigestTable::loadFile(std::string(KEYHOLE_SOURCE_DIR) + "/assets/digests.txt", &error);
  EXPECT_TRUE(table) << error;
  // A file that cannot be read must give a false result and a reason, not an empty table.
  EXPECT_FALSE(DigestTable::loadFile("/nonexistent/digests.txt", &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace keyhole

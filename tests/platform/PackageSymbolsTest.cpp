// Every built package exports its entry and nothing else, and holds no unique symbol: either would
// bind one load to the next and keep the dynamic loader from unloading it.

#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "platform/package/DigestTable.h"
#include "platform/package/PackageChecks.h"
#include "support/PackageTestSupport.h"

namespace keyhole {
namespace {

namespace fs = std::filesystem;

// Runs a program (no shell) and returns its standard output; `ok` is false unless it exited 0.
std::string run(const std::vector<std::string>& argv, bool& ok) {
  int pipefd[2];
  ok = false;
  if (pipe(pipefd) != 0) return {};
  pid_t pid = fork();
  // The child sends its standard output into the pipe and then closes both original descriptors,
  // so that its standard output is the one write end it keeps and its exit ends the parent's read.
  if (pid == 0) {
    dup2(pipefd[1], STDOUT_FILENO);
    close(pipefd[0]);
    close(pipefd[1]);
    // The pointers borrow the strings of argv, which outlive the exec; execvp needs the null entry
    // to find the end of the list.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails. _exit skips the exit handlers and buffered output that the
    // fork copied from the test process, and the nonzero 127 leaves `ok` false.
    _exit(127);
  }
  // The parent's copy of the write end must go before the read loop, or read would never report
  // end of file. Waiting comes after the reading, because a child with more output than the pipe
  // holds would block and never exit.
  close(pipefd[1]);
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(pipefd[0], buf, sizeof buf)) > 0;) out.append(buf, n);
  close(pipefd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return out;
}

// The error code overload turns a folder that is not there into an empty range instead of an
// exception, so either folder may be absent.
std::vector<fs::path> builtPackages() {
  std::vector<fs::path> found;
  for (const char* dir : {"/test-packages", "/levels"}) {
    // The leading slash is skipped because joining an absolute path would replace
    // KEYHOLE_BINARY_DIR instead of extending it.
    fs::path folder = fs::path(KEYHOLE_BINARY_DIR) / (dir + 1);
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(folder, ec)) {
      if (item.path().extension() == ".khl") found.push_back(item.path());
    }
  }
  return found;
}

// Faults in one `readelf --dyn-syms` listing: unique symbols and defined exports besides the entry.
std::vector<std::string> symbolFaults(const std::string& listing) {
  std::vector<std::string> faults;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    // "   Num:    Value          Size Type    Bind   Vis      Ndx Name"
    std::istringstream fields(line);
    std::string num, value, size, type, bind, vis, ndx, name;
    // The title line has too few words to fill seven fields and drops out here; the column heading
    // fills them and is dropped by its "Num:".
    if (!(fields >> num >> value >> size >> type >> bind >> vis >> ndx)) continue;
    if (num.empty() || num.back() != ':' || num == "Num:") continue;
    // Read apart from the other fields because a row may have no name, as entry 0 has none.
    fields >> name;
    if (bind == "UNIQUE") faults.push_back("unique symbol " + name);
    const bool defined = ndx != "UND";
    const bool exported = bind == "GLOBAL" || bind == "WEAK" || bind == "UNIQUE";
    if (defined && exported && name != "keyhole_level_entry") faults.push_back("exports " + name);
  }
  return faults;
}

// Entry 1 is global but undefined, so it is an import and no fault. Entry 3 is unique and also a
// defined export, so it yields two faults; the weak entry 4 yields one.
TEST(PackageSymbols, ListingFaultsAreFound) {
  const std::string listing =
      "Symbol table '.dynsym' contains 4 entries:\n"
      "   Num:    Value          Size Type    Bind   Vis      Ndx Name\n"
      "     0: 0000000000000000     0 NOTYPE  LOCAL  DEFAULT  UND \n"
      "     1: 0000000000000000     0 FUNC    GLOBAL DEFAULT  UND _ZN7keyhole3log4warnE@GLIBC\n"
      "     2: 0000000000001139    11 FUNC    GLOBAL DEFAULT   12 keyhole_level_entry\n"
      "     3: 0000000000004040     8 OBJECT  UNIQUE DEFAULT   24 _ZZN1a1bEvE1c\n"
      "     4: 0000000000001150     5 FUNC    WEAK   DEFAULT   12 _ZN1a1dEv\n";
  EXPECT_EQ(symbolFaults(listing),
            (std::vector<std::string>{"unique symbol _ZZN1a1bEvE1c", "exports _ZZN1a1bEvE1c", "exports _ZN1a1dEv"}));
}

TEST(PackageSymbols, BuiltPackagesExportOnlyTheEntry) {
  const auto packages = builtPackages();
  ASSERT_FALSE(packages.empty()) << "no package built under " << KEYHOLE_BINARY_DIR;
  for (const auto& path : packages) {
    bool ok = false;
    const std::string listing = run({"readelf", "--dyn-syms", "-W", path.string()}, ok);
    ASSERT_TRUE(ok) << "readelf failed on " << path;
    // symbolFaults never reports a missing entry, so its presence is checked here.
    EXPECT_NE(listing.find(" keyhole_level_entry"), std::string::npos) << path;
    for (const auto& fault : symbolFaults(listing)) ADD_FAILURE() << path << ": " << fault;
  }
}

// Of the five copies only level2 and level10 may be listed, in numeric order, where text order
// would put level10 first.
TEST(PackageSymbols, TheDigestToolListsLevelPackagesInOrder) {
  const fs::path dir = fs::temp_directory_path() / ("keyhole-digests-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto bytes = test::testPackage("counter1");
  ASSERT_FALSE(bytes.empty());
  for (const char* name : {"level10.khl", "level2.khl", "level02.khl", "other.khl", "level3.txt"}) {
    fs::copy_file(test::testPackagePath("counter1"), dir / name);
  }
  bool ok = false;
  const std::string out = run({std::string(KEYHOLE_BINARY_DIR) + "/tools/keyhole-digests", dir.string()}, ok);
  // Removed before the assertions, which would otherwise return early and leave the folder behind.
  fs::remove_all(dir);
  ASSERT_TRUE(ok);
  const std::string digest = keyhole::sha256Hex(bytes);
  const std::string expected = "level2 " + digest + "\nlevel10 " + digest + "\n";
  // Guards the subtraction below, which would wrap around on shorter output. Comparing only the
  // tail lets other text come before the entries.
  ASSERT_GE(out.size(), expected.size());
  EXPECT_EQ(out.substr(out.size() - expected.size()), expected) << out;
  auto table = DigestTable::parse(out);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->size(), 2u);
}

}  // namespace
}  // namespace keyhole

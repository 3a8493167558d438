/*
 * Checks which links may be opened and how they reach the desktop's launcher. The filter is tested
 * with a recording opener that launches nothing. The system opener runs against a fake xdg-open in
 * a temp folder that replaces PATH, so no browser starts. Its script writes down the argument it
 * got, and the tests read that file after waiting for the child. Warnings are collected through a
 * log sink.
 */
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/links/LinkOpener.h"

namespace keyhole {
namespace {

// Collects warnings for as long as it lives. The sink is shared by the whole program and captures
// `this`, so the destructor has to take it out again.
class LogCapture {
 public:
  LogCapture() {
    log::setSink([this](const std::string& level, const std::string& line) {
      if (level == "warning") warnings.push_back(line);
    });
  }
  ~LogCapture() { log::setSink({}); }
  std::vector<std::string> warnings;
};

struct LinkCase {
  std::string url;
  bool opened;
};

TEST(LinkOpener, OpensOnlyWellFormedHttpLinks) {
  // The last entry gives its length, 22, because building the string from the literal alone would
  // stop at the NUL and leave a valid link.
  const std::vector<LinkCase> cases = {
      {"http://example.com/", true},
      {"https://example.com/walkthrough/level-25?x=1&y=$(id);#top", true},
      {"HTTPS://Example.com", true},
      {"https://example.com:8443/p", true},
      {"", false},
      {"ftp://example.com/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"httpx://example.com", false},
      {"http:/example.com", false},
      {"http://", false},
      {"https:///path", false},
      {"-https://example.com", false},  // would read as an option of the launcher
      {" https://example.com", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n--help", false},
      {"https://example.com/\x7f", false},
      {std::string("https://example.com/\0x", 22), false},
  };
  LogCapture log;
  RecordingLinkOpener opener;
  std::vector<std::string> expected;
  int refused = 0;
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(opener.open(c.url), c.opened);
    EXPECT_EQ(isOpenableLink(c.url), c.opened);
    if (c.opened) expected.push_back(c.url);
    else ++refused;
  }
  EXPECT_EQ(opener.opened(), expected);
  EXPECT_EQ(log.warnings.size(), static_cast<std::size_t>(refused)) << "each refusal is reported";
  // Some refused links contain a newline, which must not split the report into two log lines.
  for (const std::string& w : log.warnings) EXPECT_EQ(w.find('\n'), std::string::npos);
}

// Repeated links are not merged: the same address opened twice is recorded twice.
TEST(LinkOpener, EveryTapOpensOneMore) {
  RecordingLinkOpener opener;
  EXPECT_TRUE(opener.open("https://example.com/a"));
  EXPECT_TRUE(opener.open("https://example.com/a"));
  EXPECT_EQ(opener.opened().size(), 2u);
}

// The system opener hands the link over as one argument, untouched by any shell.
class SystemLinkOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/keyhole-links-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    const char* path = ::getenv("PATH");
    // Copied into a string because the pointer from getenv may not survive the setenv below.
    savedPath_ = path ? path : "";
    ::setenv("PATH", dir_.c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", savedPath_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }
  void installLauncher(int exitStatus = 0) {
    std::string script = dir_ + "/xdg-open";
    // Records the argument count and the first argument as "count|argument". The line on stderr
    // checks that launcher output alone doesn't count as a failure. The shell is named by its full
    // path, as PATH holds nothing but this folder.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << dir_ << "/seen\"\n"
                          << "echo 'launcher chatter' >&2\nexit " << exitStatus << "\n";
    ::chmod(script.c_str(), 0755);
  }
  std::string seen() {
    std::ifstream in(dir_ + "/seen");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir_;
  std::string savedPath_;
};

TEST_F(SystemLinkOpenerTest, PassesTheLinkAsOneArgument) {
  installLauncher();
  SystemLinkOpener opener;
  const std::string url = "https://example.com/a;touch${IFS}x?q=$(id)&b='c'|d`e`";
  ASSERT_TRUE(opener.open(url));
  // open() doesn't wait for the launcher, so the file may not be written until the child has
  // ended.
  opener.waitForChildren();
  EXPECT_EQ(seen(), "1|" + url);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/x"));
}

// A launcher that cannot open the link (no browser installed, say) is reported in one line that
// names the link and why; one that opened it says nothing.
TEST_F(SystemLinkOpenerTest, ALauncherThatFailsIsReportedInOneLine) {
  const struct {
    int status;
    const char* why;  // "" for no report
  } cases[] = {{0, ""},
               {3, "no program to open links was found"},
               {4, "the browser could not open it"},
               {1, "xdg-open exited with status 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    installLauncher(c.status);
    LogCapture log;
    SystemLinkOpener opener;
    // Succeeds even for the failing launchers, since starting one is all that is known here; the
    // exit status is reported after the wait.
    ASSERT_TRUE(opener.open("https://example.com/w"));
    opener.waitForChildren();
    if (*c.why == 0) {
      EXPECT_TRUE(log.warnings.empty());
      continue;
    }
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("\"https://example.com/w\""), std::string::npos) << log.warnings[0];
    EXPECT_NE(log.warnings[0].find(c.why), std::string::npos) << log.warnings[0];
  }
}

// No launcher is installed here, so the lookup in PATH finds nothing and open() itself returns
// false. A refused address adds its own warning, making two.
TEST_F(SystemLinkOpenerTest, MissingLauncherIsReportedNotFatal) {
  LogCapture log;
  SystemLinkOpener opener;
  EXPECT_FALSE(opener.open("https://example.com/"));
  EXPECT_EQ(log.warnings.size(), 1u);
  EXPECT_FALSE(opener.open("ftp://example.com/"));
  EXPECT_EQ(log.warnings.size(), 2u);
}

}  // namespace
}  // namespace keyhole

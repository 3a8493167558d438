/*
 * Loads settings files through Settings::load and checks what the getters return and what message
 * a SettingsError carries. Some tests read the shipped file from the source tree; those on the
 * SettingsFileTest fixture write changed or broken copies into a folder of their own and load them
 * from there. The tables of bad values start from the shipped JSON and change one thing, so an
 * error can be traced to that change. Message wording, quoted key and file path are compared as
 * text, so rewording an error means changing the expectations here too.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/settings/Settings.h"

namespace keyhole {
namespace {

using nlohmann::json;

// defaultPath is expected to return exactly this string, so the two must be built in the same way.
const std::string kShipped = std::string(KEYHOLE_SOURCE_DIR) + "/assets/settings.json";

// Parses the file anew at each call, so a test can change its copy freely. The settings rules are
// not applied here; text that is not JSON makes json::parse throw.
json shippedJson() {
  std::ifstream in(kShipped);
  return json::parse(in);
}

// Gives each test a folder that is made before it and removed after it. write uses one fixed file
// name, so a second write replaces the first text, and a test with several texts has to load each
// before it writes the next.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side out of each other's folders, and
    // the test name does the same for the tests of one program.
    folder_ =
        std::filesystem::temp_directory_path() / ("keyhole-settings-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string write(const std::string& text) {
    std::string path = (folder_ / "settings.json").string();
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is returned.
    std::ofstream(path) << text;
    return path;
  }

  // The message of the SettingsError that loading `text` throws ("" when it loads).
  std::string loadError(const std::string& text) {
    // Only SettingsError is caught. Any other exception leaves the function and fails the test, so
    // a raw parser error cannot pass for a proper message.
    try {
      Settings::load(write(text));
    } catch (const SettingsError& e) {
      return e.what();
    }
    return "";
  }

  std::filesystem::path folder_;
};

TEST(SettingsTest, ShippedFileLoadsWithEverySetting) {
  Settings s = Settings::load(kShipped);
  EXPECT_EQ(Settings::defaultPath(), kShipped);
  EXPECT_EQ(s.string("packageExtension"), ".khl");
  // rfind with a start of 0 can match only at position 0, which makes it a starts-with test; the
  // other prefix checks use the same form.
  EXPECT_EQ(s.string("remoteBaseLocation").rfind("http://127.0.0.1", 0), 0u) << "loopback only";
  // The probe must answer on an ordinary connection (headless runs force the network instead).
  EXPECT_EQ(s.string("probeAddress").rfind("https://", 0), 0u);
  EXPECT_EQ(s.string("probeAddress").find("127.0.0.1"), std::string::npos);
  EXPECT_EQ(s.string("digestTablePath"), "assets/digests.txt");
  EXPECT_GT(s.number("packageSizeCap"), 1024 * 1024);
  EXPECT_FALSE(s.string("rewardedVideoUnit").empty());
  for (const char* key :
       {"ads.serviceSupported", "ads.rewardedVideoSupported", "ads.consentRequired", "ads.consentFormAvailable",
        "ads.consentUpdateFails", "ads.consentFormLoadFails", "ads.initialiseFails", "ads.videoLoadFails"}) {
    // Only presence and type are checked here, because the getter throws on either; the value
    // itself is free.
    EXPECT_NO_THROW(s.boolean(key)) << key;
  }
  EXPECT_GT(s.number("ads.videoPlayMs"), 0);
  EXPECT_GE(s.number("ads.responseDelayMs"), 0);
  for (const char* key :
       {"rateUsLink", "developerPageLink", "siteHomeLink", "siteRootLink", "tweeterPageLink", "facePageLink"}) {
    EXPECT_EQ(s.string(key).rfind("https://", 0), 0u) << key;
  }
  EXPECT_NE(s.string("siteHomeLink"), s.string("siteRootLink"));
  auto more = s.stringList("moreGamesLinks");
  EXPECT_EQ(std::set<std::string>(more.begin(), more.end()).size(), 3u) << "three different games";
}

TEST(SettingsTest, EachLevelHasItsOwnWalkthroughOfTheRightKind) {
  Settings s = Settings::load(kShipped);
  auto links = s.stringList("walkthroughLinks");
  ASSERT_EQ(links.size(), 82u);
  EXPECT_EQ(std::set<std::string>(links.begin(), links.end()).size(), 82u);
  // The levels whose walkthrough is a page on the site. The other 82 - 10 = 72 link elsewhere,
  // which the count after the loop confirms.
  const std::set<int> pages = {11, 19, 20, 23, 24, 25, 27, 28, 29, 30};
  const std::string site = s.string("siteHomeLink");
  int videos = 0;
  for (int level = 1; level <= 82; ++level) {
    // Levels count from 1 and the list from 0.
    const std::string& link = links[level - 1];
    bool onSite = link.rfind(site + "walkthrough/", 0) == 0;
    // Comparing the two conditions catches both mistakes: a listed level whose link leaves the
    // site, and an unlisted one whose link stays on it.
    EXPECT_EQ(onSite, pages.count(level) == 1) << "level " << level << ": " << link;
    EXPECT_NE(link.find("level-" + std::to_string(level)), std::string::npos) << "level " << level;
    videos += !onSite;
  }
  EXPECT_EQ(videos, 72);

  auto level1 = s.stringList("levelWalkthroughPages.1");
  ASSERT_EQ(level1.size(), 2u);
  EXPECT_NE(level1[0], level1[1]) << "level 1's two buttons open two pages";
  // Two pages for level 1 and one each for levels 5 to 10 make 2 + 6 = 8 entries. A page used
  // twice would leave the set smaller.
  std::set<std::string> buttonPages(level1.begin(), level1.end());
  for (int level : {5, 6, 7, 8, 9, 10}) {
    auto page = s.stringList("levelWalkthroughPages." + std::to_string(level));
    ASSERT_EQ(page.size(), 1u) << level;
    EXPECT_NE(page[0].find("/walkthrough/"), std::string::npos) << level;
    buttonPages.insert(page[0]);
  }
  EXPECT_EQ(buttonPages.size(), 8u) << "each level's page is distinct";
}

TEST_F(SettingsFileTest, BadFilesAreRefusedNamingTheFileAndTheKey) {
  // key and problem are looked for separately in the message, so the words between them are free
  // to change.
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    std::string key;      // the key the message must name
    std::string problem;  // and what it must say
  };
  // The keys carry the message's single quotes, so a longer name does not match by accident. For
  // the missing group only the start of the key is given, which accepts whichever of its settings
  // is reported. List entries are reported from 1: index 4 becomes "entry 5".
  const Case cases[] = {
      {"a missing setting", [](json& d) { d["ads"].erase("videoPlayMs"); }, "'ads.videoPlayMs'", "missing"},
      {"a missing group", [](json& d) { d.erase("ads"); }, "'ads.", "missing"},
      {"a wrong type", [](json& d) { d["ads"]["consentRequired"] = "yes"; }, "'ads.consentRequired'",
       "expected a boolean, found a string"},
      {"a misspelt key", [](json& d) { d["ads"]["consentRequierd"] = true; }, "'ads.consentRequierd'",
       "unknown setting"},
      {"81 walkthrough links", [](json& d) { d["walkthroughLinks"].erase(0); }, "'walkthroughLinks'",
       "expected 82 links, found 81"},
      {"a local file as a link", [](json& d) { d["walkthroughLinks"][4] = "file:///etc/passwd"; }, "'walkthroughLinks'",
       "entry 5: expected an http or https address"},
      {"an option as a link", [](json& d) { d["rateUsLink"] = "--help"; }, "'rateUsLink'",
       "expected an http or https address"},
      {"a base location without a final slash", [](json& d) { d["remoteBaseLocation"] = "http://127.0.0.1:9/levels"; },
       "'remoteBaseLocation'", "ending in \"/\""},
      {"an extension without a dot", [](json& d) { d["packageExtension"] = "khl"; }, "'packageExtension'",
       "expected an extension"},
      {"a malformed unit id", [](json& d) { d["rewardedVideoUnit"] = "unit-12/34"; }, "'rewardedVideoUnit'",
       "expected \"\" or a unit id"},
      {"a negative play length", [](json& d) { d["ads"]["videoPlayMs"] = -1; }, "'ads.videoPlayMs'",
       "expected a number from 0"},
      {"a fractional size cap", [](json& d) { d["packageSizeCap"] = 10.5; }, "'packageSizeCap'",
       "expected a whole number"},
      {"an unknown tracking answer", [](json& d) { d["ads"]["trackingAnswer"] = "maybe"; }, "'ads.trackingAnswer'",
       "expected one of"},
  };
  for (const Case& c : cases) {
    // Parsed again for each row, so that one row's change does not reach the next.
    json doc = shippedJson();
    c.change(doc);
    std::string message = loadError(doc.dump(2));
    EXPECT_NE(message.find((folder_ / "settings.json").string()), std::string::npos) << c.what << ": " << message;
    EXPECT_NE(message.find(c.key), std::string::npos) << c.what << ": " << message;
    EXPECT_NE(message.find(c.problem), std::string::npos) << c.what << ": " << message;
  }
}

TEST_F(SettingsFileTest, UnreadableOrMalformedFilesSayWhy) {
  // The text breaks off inside the object, so the parser fails; the next text is valid JSON but
  // has an array at the top.
  std::string broken = loadError("{ \"levelFolder\": \"\", ");
  EXPECT_NE(broken.find("settings.json: not valid JSON"), std::string::npos) << broken;
  EXPECT_NE(loadError("[1, 2]").find("expected a JSON object"), std::string::npos);
  std::string twice = shippedJson().dump();
  // Index 1 is just after the opening brace, so the extra pair comes before the shipped one. The
  // text has to be edited because a json object holds one value per key.
  twice.insert(1, "\"rateUsLink\": \"https://example.com/first\", ");
  EXPECT_NE(loadError(twice).find("key 'rateUsLink' is given twice"), std::string::npos) << loadError(twice);

  const std::string absent = (folder_ / "absent.json").string();
  try {
    Settings::load(absent);
    FAIL() << "an absent file loaded";
  } catch (const SettingsError& e) {
    EXPECT_EQ(std::string(e.what()), absent + ": cannot read the settings file: No such file or directory");
  }
  // A folder is not a file, a number beyond a double is the file's fault, and a value of any length
  // is checked without recursion (a very long link once overflowed the stack) and refused past a cap.
  json huge = shippedJson();
  // The prefix is 20 characters long, so the whole value has 20 + 200000 = 200020, the number the
  // message quotes.
  huge["rateUsLink"] = "https://example.com/" + std::string(200000, 'a');
  json longest = shippedJson();
  // 20 + 4076 = 4096 characters, exactly the cap. The last line of this test checks that this
  // length still loads.
  longest["rateUsLink"] = "https://example.com/" + std::string(4096 - 20, 'a');
  json badLong = shippedJson();
  badLong["packageExtension"] = "." + std::string(40, 'k') + "!";
  json longUnit = shippedJson();
  // The part after the letters has 28 characters, hence the 100028 in the expected message.
  longUnit["rewardedVideoUnit"] = std::string(100000, 'a') + "-1234567890123456/1234567890";
  std::string overflow = shippedJson().dump();
  // The 17 characters skipped are the quoted key and its colon, since dump without an indent
  // writes no space after it. Replacing zero characters inserts; the old digits then follow and
  // only lengthen the exponent, so the text remains one JSON number, too large for a double.
  overflow.replace(overflow.find("\"packageSizeCap\":") + 17, 0, "1e999999");
  // A text to write as the file, or "" to load the test's folder itself.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ": cannot read the settings file: a folder, not a file"},
      {overflow, ": not usable JSON: "},
      {badLong.dump(), ": setting 'packageExtension': expected an extension such as \".khl\", found \".kkk"},
      {huge.dump(), ": setting 'rateUsLink': expected at most 4096 characters, found 200020"},
      {longUnit.dump(), ": setting 'rewardedVideoUnit': expected at most 64 characters, found 100028"},
  };
  for (const auto& [text, wanted] : cases) {
    const std::string path = text.empty() ? folder_.string() : write(text);
    try {
      Settings::load(path);
      // ADD_FAILURE lets the loop go on to the next row, where FAIL would leave the test.
      ADD_FAILURE() << path << " loaded";
    } catch (const SettingsError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind(path, 0), 0u) << message;  // names the file first
      EXPECT_NE(message.find(wanted), std::string::npos) << message;
      EXPECT_LT(message.size(), 400u) << "a long value is cut in the message";
    }
  }
  EXPECT_EQ(Settings::load(write(longest.dump())).string("rateUsLink").size(), 4096u);
}

TEST(SettingsTest, GettersNameAMissingKeyOrAWrongType) {
  Settings s = Settings::load(kShipped);
  // The lambdas put the calls off, so each getter throws inside the try below and not while the
  // table is built. Asking for a member below a string counts as a missing key, while "ads" exists
  // but is a group and so counts as a wrong type.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { s.string("noSuchKey"); }, "no setting 'noSuchKey'"},
      {[&] { s.boolean("ads.noSuchKey"); }, "no setting 'ads.noSuchKey'"},
      {[&] { s.number("packageExtension.deeper"); }, "no setting 'packageExtension.deeper'"},
      {[&] { s.number("packageExtension"); }, "setting 'packageExtension' is not a number"},
      {[&] { s.string("ads"); }, "setting 'ads' is not a string"},
      {[&] { s.stringList("rateUsLink"); }, "setting 'rateUsLink' is not a list of strings"},
      {[&] { s.boolean("ads.videoPlayMs"); }, "setting 'ads.videoPlayMs' is not a boolean"},
  };
  for (const auto& [call, expected] : cases) {
    try {
      call();
      ADD_FAILURE() << "no error for: " << expected;
    } catch (const SettingsError& e) {
      // The whole message is compared: the path of the loaded file, then the problem.
      EXPECT_EQ(std::string(e.what()), kShipped + ": " + expected);
    }
  }
  // has answers for an unknown key without throwing, unlike the getters.
  EXPECT_FALSE(s.has("noSuchKey"));
  EXPECT_TRUE(s.has("ads.videoPlayMs"));
}

TEST_F(SettingsFileTest, AFileGivenOnTheCommandLineReplacesTheShippedValues) {
  json doc = shippedJson();
  doc["ads"]["consentRequired"] = true;
  doc["remoteBaseLocation"] = "http://127.0.0.1:8123/packages/";
  const std::string path = write(doc.dump());
  Settings s = Settings::load(path);
  EXPECT_TRUE(s.boolean("ads.consentRequired"));
  EXPECT_EQ(s.string("remoteBaseLocation"), "http://127.0.0.1:8123/packages/");
  EXPECT_EQ(s.origin(), path);
  // The shipped value is false, so the true above can only have come from the written file.
  EXPECT_FALSE(Settings::load(kShipped).boolean("ads.consentRequired"));
}

TEST(SettingsTest, WithReplacesOneValueAndChecksIt) {
  Settings shipped = Settings::load(kShipped);
  Settings changed = shipped.with("ads.videoLoadFails", true);
  EXPECT_TRUE(changed.boolean("ads.videoLoadFails"));
  EXPECT_FALSE(shipped.boolean("ads.videoLoadFails")) << "the original is untouched";
  // with refuses a value of the wrong type and a key that does not exist, so it cannot be used to
  // add a setting.
  EXPECT_THROW(shipped.with("ads.videoLoadFails", 3), SettingsError);
  EXPECT_THROW(shipped.with("ads.noSuchKey", true), SettingsError);
}

TEST(SettingsTest, FoldersResolveAsDocumented) {
  Settings s = Settings::load(kShipped);
  EXPECT_EQ(s.levelFolder(), std::string(KEYHOLE_BINARY_DIR) + "/levels") << "empty: the build's levels";
  EXPECT_EQ(s.with("levelFolder", "/opt/keyhole/levels").levelFolder(), "/opt/keyhole/levels");
  // This Linux link leads to the running program. A relative levelFolder is resolved against the
  // program's folder, not the working directory; an absolute one is kept as it is.
  const std::filesystem::path exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(s.with("levelFolder", "lv").levelFolder(), (exeDir / "lv").string());
  // The digest table differs from the level folder: its relative path is resolved against the
  // source tree.
  EXPECT_EQ(s.digestTablePath(), std::string(KEYHOLE_SOURCE_DIR) + "/assets/digests.txt");
  EXPECT_EQ(s.with("digestTablePath", "/tmp/d.txt").digestTablePath(), "/tmp/d.txt");
}

}  // namespace
}  // namespace keyhole

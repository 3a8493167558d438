/*
 * Checks three hand-written text checks against regular expressions that serve as their reference.
 * The first test runs the samples through both and asks only that the two agree, so a sample does
 * not say whether it is a good or a bad text. The second calls the checks alone on texts of
 * millions of characters, where the expressions are not run.
 */
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

#include "platform/settings/TextForms.h"

namespace keyhole {
namespace {

// The forms were regular expressions once; the loops must accept exactly what they accepted, on
// short texts where the expressions are safe to run.
TEST(TextForms, AcceptWhatTheOldExpressionsAcceptedAndNothingElse) {
  struct Form {
    const char* name;
    bool (*check)(std::string_view);
    // Matched with regex_match, which must consume the whole text, so ".khl\n" is refused for its
    // last character.
    std::regex expression;
    std::vector<std::string> samples;
  };
  const std::vector<Form> forms = {
      {"web address",
       isWebAddress,
       std::regex(R"(^https?://[A-Za-z0-9.\-]+(:[0-9]{1,5})?(/[^\s]*)?$)"),
       {"https://example.com/",
        "http://a",
        "https://a.b-c.d:8080/x?y=1#z",
        "https://a:123456/",
        "https://a:/",
        "https://:80/",
        "https://",
        "ftp://a/",
        "https://a b/",
        "https://a/b c",
        "https://a/b\tc",
        "https://a/\n",
        "https://a?x",
        "https://a:80",
        "https://a:80x",
        "HTTPS://a/",
        "https://a_b/",
        "https://a/ü",
        "-https://a/",
        "https://a//",
        "https://a:0/",
        "http://a.",
        ""}},
      {"package extension",
       isPackageExtension,
       std::regex(R"(^\.[A-Za-z0-9]+$)"),
       {".khl", ".K9", ".", "khl", "..khl", ".kh l", ".kh-l", ".khl\n", "", ".\xc3\xa9"}},
      {"advert unit",
       isAdvertUnit,
       std::regex(R"(^[a-z][a-z\-]*-[0-9]{16}/[0-9]{10}$)"),
       {"ca-app-pub-1234567890123456/1234567890", "a-1234567890123456/1234567890", "-1234567890123456/1234567890",
        "a1234567890123456/1234567890", "a--1234567890123456/1234567890", "A-1234567890123456/1234567890",
        "a-123456789012345/1234567890", "a-12345678901234567/1234567890", "a-1234567890123456/123456789",
        "a-1234567890123456/12345678901", "a-1234567890123456-1234567890", "ab-1234567890123456/12345/7890",
        "a-b-1234567890123456/1234567890/", "", "/"}},
  };
  for (const Form& form : forms) {
    for (const std::string& s : form.samples) {
      EXPECT_EQ(form.check(s), std::regex_match(s, form.expression)) << form.name << ": \"" << s << "\"";
    }
  }
}

TEST(TextForms, TakeTimeLinearInTheTextWithoutRecursion) {
  // Long enough to overflow the stack of a recursive matcher many times over.
  const std::string path(4'000'000, 'a');
  EXPECT_TRUE(isWebAddress("https://example.com/" + path));
  // The one bad character stands last, so the check has to get through the whole path before it
  // can refuse.
  EXPECT_FALSE(isWebAddress("https://example.com/" + path + " "));
  EXPECT_TRUE(isPackageExtension("." + path));
  EXPECT_TRUE(isAdvertUnit(path + "-1234567890123456/1234567890"));
  // Without the hyphen the letters run straight into the sixteen digits, and the form needs a
  // hyphen there.
  EXPECT_FALSE(isAdvertUnit(path + "1234567890123456/1234567890"));
}

}  // namespace
}  // namespace keyhole

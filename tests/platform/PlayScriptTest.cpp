/*
 * Checks how play script text is turned into commands, without a stage or a frame loop. Two tables
 * feed single lines to parseLine, one with the fields each good line must fill and one with part
 * of the message each bad line must give. The remaining tests pass whole scripts to parseScript
 * and check line numbers, line endings and the stop at the first error.
 */
#include <gtest/gtest.h>
#include <string>

#include "platform/host/PlayScript.h"

namespace keyhole::play {
namespace {

// One good line and the fields expected from it. Fields that a command does not use are expected
// empty, zero or false, so a word that lands in the wrong field is caught.
struct GoodLine {
  const char* line;
  Op op;
  // The instance acted on, but also the file of a screenshot or include, the address of a link
  // check, or the store of `expect store`.
  const char* name;
  const char* clip;
  // The expected label, which also carries the flag name of `expect flag` and the key of `expect
  // store`.
  const char* label;
  // Shared by item numbers, milliseconds, frame counts, frame numbers and coins, depending on the
  // command.
  long long number;
  const char* value;        // JSON dump of the value, "" when none
  const char* target = "";  // drag part: TARGET
  bool flag = false;        // expect music: playing
};

// Parameterized so that each table row is a test of its own, and one bad row does not hide the
// others.
class PlayScriptGood : public ::testing::TestWithParam<GoodLine> {};

TEST_P(PlayScriptGood, ParsesIntoItsFields) {
  const GoodLine& c = GetParam();
  // The 7 is arbitrary; it only has to come back in the command's line field.
  LineResult r = parseLine(c.line, 7);
  // Both assertions guard a dereference: the error is read only to print it, and the command is
  // read by all the checks below.
  ASSERT_FALSE(r.error) << c.line << ": " << *r.error;
  ASSERT_TRUE(r.command) << c.line;
  const Command& cmd = *r.command;
  EXPECT_EQ(cmd.op, c.op) << c.line;
  EXPECT_EQ(cmd.line, 7);
  EXPECT_EQ(cmd.name, c.name) << c.line;
  EXPECT_EQ(cmd.clip, c.clip) << c.line;
  EXPECT_EQ(cmd.label, c.label) << c.line;
  EXPECT_EQ(cmd.number, c.number) << c.line;
  EXPECT_EQ(cmd.target, c.target) << c.line;
  EXPECT_EQ(cmd.flag, c.flag) << c.line;
  // A null value counts as "no value" only where the table expects "". If a value was expected but
  // none was parsed, the dump gives "null" and the comparison fails.
  EXPECT_EQ(cmd.value.is_null() && std::string(c.value).empty() ? std::string() : cmd.value.dump(),
            std::string(c.value))
      << c.line;
}

// Some rows differ by one word. With one word `expect label` fills only the label; with two, the
// first becomes the clip. A flag value may be a bare word, so main4 becomes the string "main4",
// while true becomes a boolean and a bracketed list is read as JSON. `drag 12 zm4` puts the item
// in the number and the target in the name, whereas `drag part` names both ends.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlayScriptGood,
    ::testing::Values(
        GoodLine{"tap continue_btn", Op::Tap, "continue_btn", "", "", 0, ""},
        GoodLine{"  tap   inventory_mc.pos1  # the first slot", Op::Tap, "inventory_mc.pos1", "", "", 0, ""},
        GoodLine{"press zoom3", Op::Press, "zoom3", "", "", 0, ""},
        GoodLine{"release shell.langpanel.bt7", Op::Release, "shell.langpanel.bt7", "", "", 0, ""},
        GoodLine{"drag 12 zm4", Op::Drag, "zm4", "", "", 12, ""}, GoodLine{"wait 1000", Op::Wait, "", "", "", 1000, ""},
        GoodLine{"wait 0", Op::Wait, "", "", "", 0, ""}, GoodLine{"frames 3", Op::Frames, "", "", "", 3, ""},
        GoodLine{"key back", Op::KeyBack, "", "", "", 0, ""}, GoodLine{"idle", Op::Idle, "", "", "", 0, ""},
        GoodLine{"activate", Op::Activate, "", "", "", 0, ""},
        GoodLine{"deactivate", Op::Deactivate, "", "", "", 0, ""},
        GoodLine{"network down", Op::NetworkDown, "", "", "", 0, ""},
        GoodLine{"network up", Op::NetworkUp, "", "", "", 0, ""},
        GoodLine{"expect label main1", Op::ExpectLabel, "", "", "main1", 0, ""},
        GoodLine{"expect label shell levelpage1", Op::ExpectLabel, "", "shell", "levelpage1", 0, ""},
        GoodLine{"expect label gameMc.wheel1 d7", Op::ExpectLabel, "", "gameMc.wheel1", "d7", 0, ""},
        GoodLine{"expect visible backbtn", Op::ExpectVisible, "backbtn", "", "", 0, ""},
        GoodLine{"expect hidden netcheck", Op::ExpectHidden, "netcheck", "", "", 0, ""},
        GoodLine{"expect flag obj_taken3 true", Op::ExpectFlag, "", "", "obj_taken3", 0, "true"},
        GoodLine{"expect flag currentlabel main4", Op::ExpectFlag, "", "", "currentlabel", 0, "\"main4\""},
        GoodLine{"expect flag storearr1 [\"\", 1, 2]", Op::ExpectFlag, "", "", "storearr1", 0, "[\"\",1,2]"},
        GoodLine{"expect store escape1 saved true", Op::ExpectStore, "escape1", "", "saved", 0, "true"},
        GoodLine{"expect store park inv2 [true, 2, 5, 1]", Op::ExpectStore, "park", "", "inv2", 0, "[true,2,5,1]"},
        // A '#' inside a JSON string is text, not a comment.
        GoodLine{"expect store park note \"a#b\" # comment", Op::ExpectStore, "park", "", "note", 0, "\"a#b\""},
        GoodLine{"expect coins 150", Op::ExpectCoins, "", "", "", 150, ""},
        GoodLine{"expect coins -5", Op::ExpectCoins, "", "", "", -5, ""},
        GoodLine{"screenshot level1-end.png", Op::Screenshot, "level1-end.png", "", "", 0, ""},
        GoodLine{"move inventory_mc.pos1", Op::Move, "inventory_mc.pos1", "", "", 0, ""},
        GoodLine{"drag part zm22.mc.a2 zm22.mc.a3", Op::DragPart, "zm22.mc.a2", "", "", 0, "", "zm22.mc.a3"},
        GoodLine{"drag  part  piece4  board.slot4  # a jigsaw piece", Op::DragPart, "piece4", "", "", 0, "",
                 "board.slot4"},
        GoodLine{"include common/level01_title.play", Op::Include, "common/level01_title.play", "", "", 0, ""},
        GoodLine{"include prefix.play", Op::Include, "prefix.play", "", "", 0, ""},
        GoodLine{"expect frame gameMc.wheel1 7", Op::ExpectFrame, "gameMc.wheel1", "", "", 7, ""},
        GoodLine{"expect music playing", Op::ExpectMusic, "", "", "", 0, "", "", true},
        GoodLine{"expect music stopped", Op::ExpectMusic, "", "", "", 0, "", "", false},
        GoodLine{"expect link https://example.test/a?b=1", Op::ExpectLink, "https://example.test/a?b=1", "", "", 0, ""},
        GoodLine{"expect quit", Op::ExpectQuit, "", "", "", 0, ""}));

// One line that must be refused, with enough of the message to show that it was refused for the
// right reason.
struct BadLine {
  const char* line;
  const char* error;  // a part of the message
};

class PlayScriptBad : public ::testing::TestWithParam<BadLine> {};

// A refused line must give an error and no command, so a caller can never run half of a bad line.
TEST_P(PlayScriptBad, IsRefusedSayingWhy) {
  const BadLine& c = GetParam();
  LineResult r = parseLine(c.line, 1);
  EXPECT_FALSE(r.command) << c.line;
  ASSERT_TRUE(r.error) << c.line;
  EXPECT_NE(r.error->find(c.error), std::string::npos) << c.line << " -> " << *r.error;
}

// The rows fix the limits of each argument. Items and frames start at 1, so 0 is refused there,
// while `wait 0` is a good line. Command words are case sensitive, and names may have no empty
// part between dots and no slash. File names must stay below their folder: absolute paths, dot
// parts, doubled slashes, backslashes and a leading dash are refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlayScriptBad,
    ::testing::Values(
        BadLine{"jump main1", "unknown command \"jump\""}, BadLine{"Tap door", "unknown command \"Tap\""},
        BadLine{"tap", "expected tap NAME"}, BadLine{"tap a b", "expected tap NAME"}, BadLine{"tap a..b", "bad name"},
        BadLine{"tap .a", "bad name"}, BadLine{"tap a/b", "bad name"}, BadLine{"drag x zm4", "bad item"},
        BadLine{"drag 0 zm4", "bad item"}, BadLine{"drag 3", "expected drag ITEM NAME"},
        BadLine{"wait -1", "bad duration"}, BadLine{"wait 1.5", "bad duration"},
        BadLine{"wait 99999999999", "bad duration"}, BadLine{"wait", "expected wait MS"},
        BadLine{"frames many", "bad frame count"}, BadLine{"key menu", "expected key back"},
        BadLine{"idle now", "takes no arguments"}, BadLine{"network sideways", "expected network down or network up"},
        BadLine{"expect", "expected expect label"}, BadLine{"expect colour door red", "unknown expectation \"colour\""},
        BadLine{"expect label", "expected expect label [CLIP] LABEL"},
        BadLine{"expect label a b c", "expected expect label [CLIP] LABEL"},
        BadLine{"expect flag obj_taken3", "expected expect flag NAME VALUE"},
        BadLine{"expect flag x two words", "bad value"},
        BadLine{"expect store park", "expected expect store STORE KEY JSON"},
        BadLine{"expect store park key {oops", "bad JSON"}, BadLine{"expect coins lots", "bad coin count"},
        BadLine{"screenshot shot.jpg", "bad file"}, BadLine{"screenshot ../up.png", "bad file"},
        BadLine{"screenshot /tmp/x.png", "bad file"}, BadLine{"screenshot .png", "bad file"},
        BadLine{"screenshot -x.png", "bad file"}, BadLine{"move", "expected move NAME"},
        BadLine{"move a b", "expected move NAME"}, BadLine{"move a..b", "bad name"},
        BadLine{"drag part a", "expected drag part NAME TARGET"},
        BadLine{"drag part a b c", "expected drag part NAME TARGET"}, BadLine{"drag part a/b c", "bad name"},
        BadLine{"drag part a c..d", "bad name"}, BadLine{"include", "expected include FILE"},
        BadLine{"include a.play b.play", "expected include FILE"}, BadLine{"include /etc/passwd", "bad file"},
        BadLine{"include ../up.play", "bad file"}, BadLine{"include common/../../up.play", "bad file"},
        BadLine{"include ./same.play", "bad file"}, BadLine{"include common//x.play", "bad file"},
        BadLine{"include -x.play", "bad file"}, BadLine{"include a\\b.play", "bad file"},
        BadLine{"expect frame gameMc", "expected expect frame CLIP N"}, BadLine{"expect frame gameMc 0", "bad frame"},
        BadLine{"expect frame gameMc two", "bad frame"}, BadLine{"expect frame a..b 3", "bad clip name"},
        BadLine{"expect music", "expected expect music playing or expect music stopped"},
        BadLine{"expect music loud", "expected expect music playing or expect music stopped"},
        BadLine{"expect link", "expected expect link URL"}, BadLine{"expect link a b", "expected expect link URL"},
        BadLine{"expect quit now", "takes no arguments"}));

// Comments and blank lines yield no command but still count, so `tap a` is at 3, `wait 10` at 5
// and the bad line at 6. The two commands before the error are kept, and `tap b` after it is not
// read.
TEST(PlayScript, KeepsLineNumbersAcrossCommentsAndBlankLinesAndStopsAtTheFirstBadLine) {
  Script s = parseScript("# title\n\ntap a\r\n   # indented comment\nwait 10\nbogus 1\ntap b\n");
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error->line, 6);
  EXPECT_EQ(s.error->text, "bogus 1");
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].line, 3);
  // The line ended in a carriage return and a newline, and the return must not become part of the
  // name.
  EXPECT_EQ(s.commands[0].name, "a");
  EXPECT_EQ(s.commands[1].line, 5);
}

TEST(PlayScript, AScriptWithoutAFinalNewlineKeepsItsLastLine) {
  Script s = parseScript("tap a\nexpect coins 3");
  ASSERT_TRUE(s.ok());
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[1].op, Op::ExpectCoins);
  // An empty script is valid and simply does nothing.
  EXPECT_TRUE(parseScript("").ok());
}

// Bytes that are not text must lead to an ordinary error rather than a crash or an accepted
// command. Which line is blamed, and with what words, is left open.
TEST(PlayScript, SurvivesBinaryInput) {
  std::string junk = "tap \x01\xff\n\0\0expect store \"\\";
  junk += std::string(1, '\0');
  Script s = parseScript(junk);
  EXPECT_FALSE(s.ok());
}

}  // namespace
}  // namespace keyhole::play

#pragma once
// The play-script language: one command a line, '#' starts a comment. parseScript turns text into
// commands with their line numbers, or the first bad line with what is wrong with it. Pure: no I/O,
// never throws, safe for any input (the fuzzer calls it). Owned by the play runner.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyhole::play {

enum class Op {
  Tap,            // tap NAME
  Press,          // press NAME
  Release,        // release NAME
  Drag,           // drag ITEM NAME
  DragPart,       // drag part NAME TARGET
  Move,           // move NAME
  Include,        // include FILE
  Wait,           // wait MS
  Frames,         // frames N
  KeyBack,        // key back
  Idle,           // idle
  Activate,       // activate
  Deactivate,     // deactivate
  NetworkDown,    // network down
  NetworkUp,      // network up
  ExpectLabel,    // expect label [CLIP] LABEL
  ExpectVisible,  // expect visible NAME
  ExpectHidden,   // expect hidden NAME
  ExpectFlag,     // expect flag NAME VALUE
  ExpectStore,    // expect store STORE KEY JSON
  ExpectCoins,    // expect coins N
  ExpectFrame,    // expect frame CLIP N
  ExpectMusic,    // expect music playing|stopped
  ExpectLink,     // expect link URL
  ExpectQuit,     // expect quit
  Screenshot,     // screenshot FILE.png
};

const char* toString(Op op);

struct Command {
  Op op = Op::Wait;
  int line = 0;          // 1-based line in the script
  std::string text;      // the line as written, comment and outer blanks removed
  std::string name;      // NAME, CLIP-less label target, STORE, screenshot file, include FILE,
                         // expect frame: CLIP; expect link: URL
  std::string target;    // drag part: TARGET
  std::string clip;      // expect label: the CLIP path, "" when none was given
  std::string label;     // expect label: LABEL; expect store: KEY; expect flag: NAME
  long long number = 0;  // drag: ITEM; wait: MS; frames: N; coins: N; expect frame: N
  bool flag = false;     // expect music: true for playing
  std::string file;      // the script the line is in; set by the runner, "" from the parser
  nlohmann::json value;  // expect flag: VALUE; expect store: JSON
};

struct ParseError {
  int line = 0;
  std::string text;     // the offending line
  std::string message;  // what is wrong
};

struct Script {
  std::vector<Command> commands;
  std::optional<ParseError> error;  // set at the first bad line; commands then holds the lines before
  bool ok() const { return !error.has_value(); }
};

// Bounds that keep a script finite: a longer wait or more frames are refused as bad arguments.
inline constexpr long long kMaxWaitMs = 3600LL * 1000;
inline constexpr long long kMaxFrames = 24LL * 3600;

Script parseScript(std::string_view text);

// One line (without its newline); nothing for a blank or comment-only line. Throws nothing.
struct LineResult {
  std::optional<Command> command;
  std::optional<std::string> error;
};
LineResult parseLine(std::string_view line, int lineNumber);

// A display-object name path: names of letters, digits, '_', '$' or '-', joined by single dots.
bool validNamePath(std::string_view path);
// A screenshot file: a plain file name (no folder part) ending in ".png".
bool validScreenshotName(std::string_view file);
// An included script: a relative path of plain names ('/'-separated letters, digits, '_', '-', '.';
// no "." or ".." part, nothing absolute), so an include stays inside the including script's folder.
bool validIncludePath(std::string_view path);

// Deepest chain of includes a script may use.
inline constexpr int kMaxIncludeDepth = 8;

}  // namespace keyhole::play

/*
 * Turns play-script text into commands that carry their line numbers, without running them.
 * parseScript cuts the text at newlines and hands each line to parseLine, which drops the comment,
 * takes off the first word as the verb and picks the branch that checks the arguments. The helpers
 * work on string views into the caller's text, so whatever a Command keeps is copied into its own
 * strings before parseLine returns. A line yields a command, an error or neither, and the first
 * error ends the parse. No state outlives a call.
 */
#include "platform/host/PlayScript.h"

#include <cctype>
#include <charconv>

#include "platform/core/OneLine.h"

namespace keyhole::play {
namespace {

// Counting '\r' as blank lets scripts with CRLF line ends parse: the text is split at '\n' only,
// and trim then removes the '\r' left at the end.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Cuts the comment: a '#' outside a double-quoted string (JSON values may hold '#').
std::string_view stripComment(std::string_view line) {
  bool inString = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (inString) {
      // Skips the character after a backslash, so an escaped quote does not end the string: in
      // "a\"#b" the '#' is kept. A backslash at the very end just moves i past the size and ends
      // the loop.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '#') {
      return line.substr(0, i);
    }
  }
  // Also reached when a quote is never closed; the rest of the line then counts as string, with
  // any '#' in it.
  return line;
}

// The next blank-separated word; `rest` keeps what follows it, trimmed.
std::string_view nextWord(std::string_view& rest) {
  rest = trim(rest);
  std::size_t end = 0;
  while (end < rest.size() && !isBlank(rest[end])) ++end;
  std::string_view word = rest.substr(0, end);
  // Trimming the remainder here is what lets callers test rest.empty() to mean "no more
  // arguments".
  rest = trim(rest.substr(end));
  return word;
}

// Splits all of `s` into words. `s` is a by-value view, so the caller's own `rest` is not
// consumed, and the words point into the same text.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  while (true) {
    std::string_view w = nextWord(s);
    if (w.empty()) break;
    out.push_back(w);
  }
  return out;
}

// A decimal number in lo..hi, both included, or nothing. from_chars takes a leading '-' but no '+'
// and no leading blanks.
std::optional<long long> wholeNumber(std::string_view s, long long lo, long long hi) {
  if (s.empty()) return std::nullopt;
  long long v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The end-pointer test refuses trailing characters such as "12x"; a number too large for long
  // long sets ec, so it is refused rather than clamped.
  if (ec != std::errc() || ptr != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

// Reads the whole of `s` as one JSON value. With exceptions off, bad input comes back as a
// discarded value, which becomes nullopt; a literal null is a valid value and is returned as such.
std::optional<nlohmann::json> parseJson(std::string_view s) {
  auto v = nlohmann::json::parse(s.begin(), s.end(), nullptr, /*allow_exceptions=*/false);
  if (v.is_discarded()) return std::nullopt;
  return v;
}

// The cast matters because isalnum is undefined for negative values, which a plain char can hold
// for bytes above 127.
bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '-'; }

}  // namespace

// Gives each command as it is spelled in a script, since noArgs quotes the result in its error
// messages. The switch has no default, so a new Op needs its own case here; otherwise it falls
// through to "?".
const char* toString(Op op) {
  switch (op) {
    case Op::Tap:
      return "tap";
    case Op::Press:
      return "press";
    case Op::Release:
      return "release";
    case Op::Drag:
      return "drag";
    case Op::DragPart:
      return "drag part";
    case Op::Move:
      return "move";
    case Op::Include:
      return "include";
    case Op::Wait:
      return "wait";
    case Op::Frames:
      return "frames";
    case Op::KeyBack:
      return "key back";
    case Op::Idle:
      return "idle";
    case Op::Activate:
      return "activate";
    case Op::Deactivate:
      return "deactivate";
    case Op::NetworkDown:
      return "network down";
    case Op::NetworkUp:
      return "network up";
    case Op::ExpectLabel:
      return "expect label";
    case Op::ExpectVisible:
      return "expect visible";
    case Op::ExpectHidden:
      return "expect hidden";
    case Op::ExpectFlag:
      return "expect flag";
    case Op::ExpectStore:
      return "expect store";
    case Op::ExpectCoins:
      return "expect coins";
    case Op::ExpectFrame:
      return "expect frame";
    case Op::ExpectMusic:
      return "expect music";
    case Op::ExpectLink:
      return "expect link";
    case Op::ExpectQuit:
      return "expect quit";
    case Op::Screenshot:
      return "screenshot";
  }
  return "?";
}

bool validNamePath(std::string_view path) {
  if (path.empty()) return false;
  // Starts true so that a leading dot fails. In "a..b" the second dot finds an empty segment and
  // fails, and "a." leaves the flag true at the end and fails there.
  bool segmentEmpty = true;
  for (char c : path) {
    if (c == '.') {
      if (segmentEmpty) return false;
      segmentEmpty = true;
    } else if (nameChar(c)) {
      segmentEmpty = false;
    } else {
      return false;
    }
  }
  return !segmentEmpty;
}

bool validScreenshotName(std::string_view file) {
  constexpr std::string_view ext = ".png";
  // The `<=` refuses a bare ".png", and it guards the subtraction in substr against wrapping below
  // zero.
  if (file.size() <= ext.size() || file.substr(file.size() - ext.size()) != ext) return false;
  if (file.front() == '.' || file.front() == '-') return false;  // no hidden files, no options
  for (char c : file) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  }
  return true;
}

bool validIncludePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  std::size_t start = 0;
  // Checks one '/'-separated part per round. For "a/b" the parts start at 0 and 2, then start
  // becomes 4, past the size of 3, and the loop ends. "a//b" fails on its empty middle part.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == ".." || part.front() == '-') return false;
    for (char c : part) {
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    }
    start = end + 1;
  }
  return true;
}

// Parses one line by trying the verbs in turn. Both optionals of the result stay empty for a blank
// line; otherwise exactly one is set, through `fail` or `done`.
LineResult parseLine(std::string_view raw, int lineNumber) {
  LineResult result;
  std::string_view line = trim(stripComment(raw));
  if (line.empty()) return result;

  Command cmd;
  cmd.line = lineNumber;
  cmd.text = std::string(line);

  auto fail = [&](const std::string& message) {
    result.error = message;
    return result;
  };
  // Moves cmd into the result, so it has to be the last step of a branch, after all fields are
  // filled.
  auto done = [&]() {
    result.command = std::move(cmd);
    return result;
  };

  std::string_view rest = line;
  std::string_view verb = nextWord(rest);

  // Commands that take one NAME.
  auto oneName = [&](Op op, const char* usage) {
    // `rest` is captured by reference and read at the time of the call. For "expect visible door"
    // the word "visible" has already been taken off, so only "door" is left here, just as for "tap
    // door".
    auto args = words(rest);
    if (args.size() != 1) return fail(std::string("expected ") + usage);
    if (!validNamePath(args[0])) return fail("bad name " + quotedInput(args[0]));
    cmd.op = op;
    cmd.name = std::string(args[0]);
    return done();
  };
  auto noArgs = [&](Op op) {
    if (!rest.empty()) return fail(std::string("\"") + toString(op) + "\" takes no arguments");
    cmd.op = op;
    return done();
  };

  if (verb == "tap") return oneName(Op::Tap, "tap NAME");
  if (verb == "press") return oneName(Op::Press, "press NAME");
  if (verb == "release") return oneName(Op::Release, "release NAME");
  if (verb == "move") return oneName(Op::Move, "move NAME");
  if (verb == "include") {
    auto args = words(rest);
    if (args.size() != 1) return fail("expected include FILE");
    if (!validIncludePath(args[0])) {
      return fail("bad file " + quotedInput(args[0]) +
                  ": expected a relative path of plain names (letters, digits, '_', '-', '.'), no \"..\"");
    }
    cmd.op = Op::Include;
    cmd.name = std::string(args[0]);
    return done();
  }
  if (verb == "drag") {
    auto args = words(rest);
    // "drag part NAME TARGET" moves a part on the stage; "drag ITEM NAME" an inventory item.
    if (!args.empty() && args[0] == "part") {
      // Once the first word is "part" the line is held to this form, so "drag part lid" reports
      // the missing TARGET instead of a bad item number. An ITEM is always a number, so the two
      // forms cannot be confused.
      if (args.size() != 3) return fail("expected drag part NAME TARGET");
      for (std::size_t i = 1; i < 3; ++i) {
        if (!validNamePath(args[i])) return fail("bad name " + quotedInput(args[i]));
      }
      cmd.op = Op::DragPart;
      cmd.name = std::string(args[1]);
      cmd.target = std::string(args[2]);
      return done();
    }
    if (args.size() != 2) return fail("expected drag ITEM NAME");
    auto item = wholeNumber(args[0], 1, 1000000);
    if (!item) return fail("bad item " + quotedInput(args[0]) + ": expected a whole number from 1");
    if (!validNamePath(args[1])) return fail("bad name " + quotedInput(args[1]));
    cmd.op = Op::Drag;
    cmd.number = *item;
    cmd.name = std::string(args[1]);
    return done();
  }
  if (verb == "wait" || verb == "frames") {
    bool wait = verb == "wait";
    auto args = words(rest);
    if (args.size() != 1) return fail(wait ? "expected wait MS" : "expected frames N");
    // One branch serves both verbs and only the bound differs: 3600000 ms for wait, 86400 for
    // frames. Zero is accepted for either, and "wait 3600001" is an error, not a shortened wait.
    long long hi = wait ? kMaxWaitMs : kMaxFrames;
    auto n = wholeNumber(args[0], 0, hi);
    if (!n) {
      return fail("bad " + std::string(wait ? "duration" : "frame count") + " " + quotedInput(args[0]) +
                  ": expected a whole number from 0 to " + std::to_string(hi));
    }
    cmd.op = wait ? Op::Wait : Op::Frames;
    cmd.number = *n;
    return done();
  }
  if (verb == "key") {
    auto args = words(rest);
    if (args.size() != 1 || args[0] != "back") return fail("expected key back");
    cmd.op = Op::KeyBack;
    return done();
  }
  if (verb == "idle") return noArgs(Op::Idle);
  if (verb == "activate") return noArgs(Op::Activate);
  if (verb == "deactivate") return noArgs(Op::Deactivate);
  if (verb == "network") {
    auto args = words(rest);
    if (args.size() == 1 && args[0] == "down") cmd.op = Op::NetworkDown;
    else if (args.size() == 1 && args[0] == "up") cmd.op = Op::NetworkUp;
    else return fail("expected network down or network up");
    return done();
  }
  if (verb == "screenshot") {
    auto args = words(rest);
    if (args.size() != 1) return fail("expected screenshot FILE.png");
    if (!validScreenshotName(args[0])) {
      return fail("bad file " + quotedInput(args[0]) +
                  ": expected a plain file name (letters, digits, '_', '-', '.') ending in .png");
    }
    cmd.op = Op::Screenshot;
    cmd.name = std::string(args[0]);
    return done();
  }
  if (verb == "expect") {
    std::string_view what = nextWord(rest);
    if (what == "label") {
      auto args = words(rest);
      if (args.size() == 1) {
        // With a single word `clip` stays empty, which marks that no clip was named. The label
        // itself is not held to the name-path rules; only the clip is.
        cmd.label = std::string(args[0]);
      } else if (args.size() == 2) {
        if (!validNamePath(args[0])) return fail("bad clip name " + quotedInput(args[0]));
        cmd.clip = std::string(args[0]);
        cmd.label = std::string(args[1]);
      } else {
        return fail("expected expect label [CLIP] LABEL");
      }
      cmd.op = Op::ExpectLabel;
      return done();
    }
    if (what == "visible") return oneName(Op::ExpectVisible, "expect visible NAME");
    if (what == "hidden") return oneName(Op::ExpectHidden, "expect hidden NAME");
    if (what == "flag") {
      std::string_view flag = nextWord(rest);
      // The value is taken from `rest` rather than split into words, so JSON with blanks inside,
      // such as [1, 2], stays whole.
      if (flag.empty() || rest.empty()) return fail("expected expect flag NAME VALUE");
      if (!validNamePath(flag)) return fail("bad flag name " + quotedInput(flag));
      // A JSON value (true, 3, "main1", [1,2]), or a bare word taken as text.
      if (auto v = parseJson(rest)) {
        // JSON is tried first, so 3 becomes a number and true a boolean, while main1 does not
        // parse and becomes the text "main1" below. To expect the text 3, the script has to write
        // "3" in quotes.
        cmd.value = std::move(*v);
      } else if (words(rest).size() == 1) {
        cmd.value = std::string(rest);
      } else {
        return fail("bad value " + quotedInput(rest) + ": expected JSON or one word");
      }
      cmd.op = Op::ExpectFlag;
      cmd.label = std::string(flag);
      return done();
    }
    if (what == "store") {
      std::string_view store = nextWord(rest);
      std::string_view key = nextWord(rest);
      if (store.empty() || key.empty() || rest.empty()) return fail("expected expect store STORE KEY JSON");
      // Unlike a flag's value, a bare word is not accepted here: text has to be quoted JSON. STORE
      // and KEY are taken as any blank-free words.
      auto v = parseJson(rest);
      if (!v) return fail("bad JSON " + quotedInput(rest));
      cmd.op = Op::ExpectStore;
      cmd.name = std::string(store);
      cmd.label = std::string(key);
      cmd.value = std::move(*v);
      return done();
    }
    if (what == "coins") {
      auto args = words(rest);
      if (args.size() != 1) return fail("expected expect coins N");
      // Negative counts are allowed, down to -1000000000.
      auto n = wholeNumber(args[0], -1000000000LL, 1000000000LL);
      if (!n) return fail("bad coin count " + quotedInput(args[0]) + ": expected a whole number");
      cmd.op = Op::ExpectCoins;
      cmd.number = *n;
      return done();
    }
    if (what == "frame") {
      auto args = words(rest);
      if (args.size() != 2) return fail("expected expect frame CLIP N");
      if (!validNamePath(args[0])) return fail("bad clip name " + quotedInput(args[0]));
      auto n = wholeNumber(args[1], 1, 1000000);
      if (!n) return fail("bad frame " + quotedInput(args[1]) + ": expected a whole number from 1");
      cmd.op = Op::ExpectFrame;
      cmd.name = std::string(args[0]);
      cmd.number = *n;
      return done();
    }
    if (what == "music") {
      auto args = words(rest);
      if (args.size() != 1 || (args[0] != "playing" && args[0] != "stopped")) {
        return fail("expected expect music playing or expect music stopped");
      }
      cmd.op = Op::ExpectMusic;
      // The check above leaves only two words, so false here means "stopped".
      cmd.flag = args[0] == "playing";
      return done();
    }
    if (what == "link") {
      auto args = words(rest);
      if (args.size() != 1) return fail("expected expect link URL");
      cmd.op = Op::ExpectLink;
      cmd.name = std::string(args[0]);
      return done();
    }
    if (what == "quit") return noArgs(Op::ExpectQuit);
    if (what.empty()) return fail("expected expect label|visible|hidden|flag|store|coins|frame|music|link|quit ...");
    return fail("unknown expectation " + quotedInput(what) +
                " (known: label, visible, hidden, flag, store, coins, frame, music, link, quit)");
  }
  return fail("unknown command " + quotedInput(verb));
}

// Include lines come out as ordinary commands; nothing is read or spliced in here.
Script parseScript(std::string_view text) {
  Script script;
  int lineNumber = 0;
  std::size_t pos = 0;
  // `<=` gives empty text one pass as a single blank line, and the text after a final newline is
  // read as a blank line too.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    ++lineNumber;
    LineResult r = parseLine(raw, lineNumber);
    if (r.error) {
      // The line is stripped again because a failed result carries only the message, not the text.
      // Commands from the lines before stay in the script next to the error, so callers must check
      // ok() before using them.
      script.error = ParseError{lineNumber, std::string(trim(stripComment(raw))), *r.error};
      return script;
    }
    if (r.command) script.commands.push_back(std::move(*r.command));
    // The last line has no newline after it, so the loop stops here instead of stepping past the
    // end.
    if (end == text.size()) break;
    pos = end + 1;
  }
  return script;
}

}  // namespace keyhole::play

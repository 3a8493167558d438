/*
 * Executes play scripts against the running app and reports the first line that did not hold.
 * runFile() reads the text, load() parses it and splices included files into one flat command
 * list, and run() passes the commands in order to execute(). The handlers return an empty string
 * for success or a description of what was seen, which run() prefixes with file, line and command
 * text. Input commands queue events and tick the frame loop so that the app has reacted before the
 * next line; expectations run no ticks, so no virtual time passes between them.
 */
#include "platform/host/PlayRunner.h"

#include <cmath>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/audio/Audio.h"
#include "platform/core/OneLine.h"
#include "platform/core/TextFile.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/NameResolver.h"
#include "platform/host/PlayHooks.h"
#include "platform/net/Reachability.h"
#include "platform/store/StoreRegistry.h"

namespace keyhole {
namespace {

using play::Command;
using play::Op;

// A JSON value as a stored value; nothing for what a store cannot hold (objects).
std::optional<Value> toValue(const nlohmann::json& j) {
  // Numbers become doubles whatever their JSON type, so a script's 3 and 3.0 give the same stored
  // value.
  if (j.is_null()) return Value();
  if (j.is_boolean()) return Value(j.get<bool>());
  if (j.is_number()) return Value(j.get<double>());
  if (j.is_string()) return Value(j.get<std::string>());
  if (j.is_array()) {
    Value::Array items;
    for (const auto& e : j) {
      auto v = toValue(e);
      // One object at any depth makes the whole array unusable: [1, {}] gives nothing, not [1].
      if (!v) return std::nullopt;
      items.push_back(std::move(*v));
    }
    return Value(std::move(items));
  }
  return std::nullopt;
}

// One key per script file, so that a cycle through different spellings of a path is still seen.
std::string fileKey(const std::filesystem::path& path) {
  // weakly_canonical accepts a path whose tail does not exist. On an error the key is built from
  // the text alone, which still folds "a/../b" to "b".
  std::error_code ec;
  std::filesystem::path key = std::filesystem::weakly_canonical(path, ec);
  return ec ? path.lexically_normal().string() : key.string();
}

// Rounds to tenths for messages: 12.34 gives "12.3", and 7.0 gives "7".
std::string fmt(double v) {
  std::ostringstream s;
  s << std::round(v * 10) / 10;
  return s.str();
}

// An object counts as within itself; a null inner is within nothing.
bool isWithin(const DisplayObject* inner, const DisplayObject* outer) {
  for (const DisplayObject* o = inner; o; o = o->parent()) {
    if (o == outer) return true;
  }
  return false;
}

}  // namespace

PlayRunner::PlayRunner(PlayContext context) : ctx_(std::move(context)) {}

NameResolver PlayRunner::resolver() const {
  // The timeline is asked for when a path starts with "shell", not when the resolver is made, so a
  // replaced hook is picked up. The lambda holds this, so a resolver must not outlive the runner.
  return NameResolver(*ctx_.stage, [this] { return ctx_.hooks ? ctx_.hooks->shellTimeline() : nullptr; });
}

PlayRunner::Outcome PlayRunner::runFile(const std::string& path) {
  std::string why;
  std::optional<std::string> text = readTextFile(path, kPlayScriptCap, &why);
  if (!text) return {false, 0, path + ": cannot read the play script: " + why};
  return runText(*text, path);
}

PlayRunner::Outcome PlayRunner::runText(const std::string& text, const std::string& file) {
  play::Script script;
  // The chain holds the keys of the files being read, outermost first. It starts with the script
  // itself, so a script that includes itself is caught as a cycle.
  std::vector<std::string> chain{fileKey(file)};
  Outcome error;
  includes_ = 0;
  // The includes are read and parsed before the first command runs, so a syntax error in a nested
  // file stops the run before the app has been touched.
  if (!load(text, file, chain, script.commands, error)) return error;
  return run(script, file);
}

bool PlayRunner::load(const std::string& text, const std::string& file, std::vector<std::string>& chain,
                      std::vector<Command>& out, Outcome& error) {
  play::Script script = play::parseScript(text);
  if (script.error) {
    const auto& e = *script.error;
    error = {false, e.line,
             file + ":" + std::to_string(e.line) + ": " + oneLine(cutInput(e.text)) + ": " + oneLine(e.message)};
    return false;
  }
  for (Command& cmd : script.commands) {
    // Stamped on the command because the flat list mixes files: a failure must name the included
    // file, whose line numbers are its own.
    cmd.file = file;
    if (cmd.op != Op::Include) {
      // out is shared by the whole recursion, so the limit applies to the expanded script and not
      // to each file. Include lines are replaced by their contents and do not count.
      if (out.size() >= ctx_.maxCommands) {
        error = {false, cmd.line,
                 file + ":" + std::to_string(cmd.line) + ": " + cutInput(cmd.text) + ": more than " +
                     std::to_string(ctx_.maxCommands) + " commands with the includes"};
        return false;
      }
      out.push_back(std::move(cmd));
      continue;
    }
    // Returns false so that load() can fill in the error and leave in one statement.
    auto refuse = [&](const std::string& what) {
      error = {false, cmd.line, file + ":" + std::to_string(cmd.line) + ": " + cutInput(cmd.text) + ": " + what};
      return false;
    };
    // The chain also counts the top script. With a limit of 2, the script may include a and a may
    // include b (chain size 2), but an include inside b (size 3) is refused.
    if (static_cast<int>(chain.size()) > play::kMaxIncludeDepth) {
      return refuse("includes nest deeper than " + std::to_string(play::kMaxIncludeDepth));
    }
    // Counted over the whole tree and reset in runText(). The depth limit alone would not bound
    // the work: files that each include the next one twice double the reads at every level.
    if (++includes_ > kMaxIncludes) return refuse("more than " + std::to_string(kMaxIncludes) + " includes");
    // Relative to the including script; the parser let through only plain relative names.
    const std::filesystem::path path = std::filesystem::path(file).parent_path() / cmd.name;
    const std::string key = fileKey(path);
    for (const std::string& open : chain) {
      if (open == key) return refuse("include cycle: " + cutInput(path.string()) + " is already being read");
    }
    std::string why;
    std::optional<std::string> inner = readTextFile(path.string(), kPlayScriptCap, &why);
    if (!inner) return refuse("cannot read " + cutInput(path.string()) + ": " + why);
    chain.push_back(key);
    // The recursion appends to the same list, so the included commands land exactly where the
    // include line stood, before the commands that follow it.
    const bool ok = load(*inner, path.string(), chain, out, error);
    // Popped once the file is read, so including the same file twice in a row is allowed; just a
    // file that is still open makes a cycle.
    chain.pop_back();
    if (!ok) return false;
  }
  return true;
}

PlayRunner::Outcome PlayRunner::run(const play::Script& script, const std::string& scriptFile) {
  for (const Command& cmd : script.commands) {
    // Commands that came through load() carry their own file; the fallback serves a script whose
    // commands name none.
    const std::string& file = cmd.file.empty() ? scriptFile : cmd.file;
    std::string seen;
    try {
      seen = execute(cmd);
    } catch (const std::exception& e) {
      seen = std::string("failed: ") + e.what();
    }
    // The first failure ends the run, since later lines build on the state this one should have
    // reached.
    if (!seen.empty()) {
      return {false, cmd.line, file + ":" + std::to_string(cmd.line) + ": " + cutInput(cmd.text) + ": " + seen};
    }
  }
  return {};
}

std::string PlayRunner::execute(const Command& cmd) {
  FrameLoop& loop = *ctx_.loop;
  // Answered before the quit check below, which fails any other command once the app has ended.
  if (cmd.op == Op::ExpectQuit) return loop.quitRequested() ? "" : "the app is still running";
  if (loop.quitRequested()) {
    // quitLine_ is set by the back key case, so an end that came another way gets the shorter
    // message.
    return quitLine_ ? "the app has quit (back key at line " + std::to_string(quitLine_) + ")" : "the app has quit";
  }
  switch (cmd.op) {
    case Op::Tap:
    case Op::Press:
    case Op::Release:
      return tapLike(cmd);
    case Op::Drag:
      return drag(cmd);
    case Op::DragPart:
      return dragPart(cmd);
    case Op::Move:
      return move(cmd);
    // load() replaces includes by their commands, so one that arrives here was put into the script
    // without it.
    case Op::Include:
      return "an include that was not read before the run";
    case Op::Wait:
      // Whole frames run, and the rest carries over. At 24 frames a second, a wait of 100 ms with
      // nothing pending runs two frames and leaves about 16.7 ms for the next wait.
      loop.advanceMs(static_cast<double>(cmd.number));
      return "";
    case Op::Frames:
      loop.runFrames(cmd.number);
      return "";
    case Op::KeyBack:
      loop.queueKey(Key::Back);
      loop.tick();
      if (loop.quitRequested()) quitLine_ = cmd.line;
      return "";
    case Op::Idle:
      loop.queueIdle();
      loop.tick();
      return "";
    case Op::Activate:
      loop.queueActivate();
      loop.tick();
      return "";
    case Op::Deactivate:
      loop.queueDeactivate();
      loop.tick();
      return "";
    case Op::NetworkDown:
    case Op::NetworkUp:
      if (!ctx_.reachability) return "no network monitor in this run";
      // The state is forced first and then a tick runs, so that the loop's poll of the monitor
      // comes before the next script line.
      ctx_.reachability->setForced(cmd.op == Op::NetworkUp);
      loop.tick();
      return "";
    case Op::ExpectLabel:
      return expectLabel(cmd);
    case Op::ExpectVisible:
      return expectVisible(cmd, true);
    case Op::ExpectHidden:
      return expectVisible(cmd, false);
    case Op::ExpectFlag:
      return expectFlag(cmd);
    case Op::ExpectStore:
      return expectStore(cmd);
    case Op::ExpectCoins:
      return expectCoins(cmd);
    case Op::ExpectFrame:
      return expectFrame(cmd);
    case Op::ExpectMusic:
      return expectMusic(cmd);
    case Op::ExpectLink:
      return expectLink(cmd);
    case Op::ExpectQuit:
      return "";  // answered above, before the quit check
    case Op::Screenshot:
      return screenshot(cmd);
  }
  return "unknown command";
}

// Where a pointer goes for NAME: the centre of its stage bounds; with checkCover, the object must be
// shown and be (or hold) what takes input there.
std::string PlayRunner::pointerAt(const std::string& name, bool checkCover, double* x, double* y) {
  // x and y are written on success alone, so callers must test for the empty string before using
  // them.
  NameResolver resolver = this->resolver();
  auto found = resolver.resolve(name);
  if (!found) return found.error;
  DisplayObject* object = found.object;
  // Needed although a bare name resolves to a visible object: a dotted path may lead to a hidden
  // one.
  if (!NameResolver::shown(object)) return NameResolver::pathOf(object) + " is hidden";
  Rect b = object->bounds();
  if (b.empty()) return NameResolver::pathOf(object) + " has no size on the stage";
  Point c = b.centre();
  // The stage's range is half open: 0 is still on it, while an x equal to kWidth is already off.
  if (c.x < 0 || c.y < 0 || c.x >= Stage::kWidth || c.y >= Stage::kHeight) {
    return NameResolver::pathOf(object) + " has its centre (" + fmt(c.x) + ", " + fmt(c.y) + ") off the stage";
  }
  if (checkCover) {
    DisplayObject* hit = ctx_.stage->hitTarget(c.x, c.y);
    if (!hit) {
      return "nothing takes input at (" + fmt(c.x) + ", " + fmt(c.y) + "), the centre of " +
             NameResolver::pathOf(object) + " (input disabled?)";
    }
    // A hit on the object or on something inside it passes. A hit on its parent does not, because
    // the object itself would then get no input.
    if (!isWithin(hit, object)) {
      return NameResolver::pathOf(object) + " is covered by " + NameResolver::pathOf(hit) + " at (" + fmt(c.x) + ", " +
             fmt(c.y) + ")";
    }
  }
  *x = c.x;
  *y = c.y;
  return "";
}

std::string PlayRunner::tapLike(const Command& cmd) {
  double x = 0, y = 0;
  // A release skips the cover check, since something held under the pointer may lie over the
  // target.
  std::string problem = pointerAt(cmd.name, cmd.op != Op::Release, &x, &y);
  if (!problem.empty()) return problem;
  FrameLoop& loop = *ctx_.loop;
  // A tap takes both branches, so press and release are queued at the same point and run in one
  // tick. A press leaves the pointer down for a later release line.
  if (cmd.op != Op::Release) loop.queuePointerDown(x, y);
  if (cmd.op != Op::Press) loop.queuePointerUp(x, y);
  loop.tick();
  return "";
}

std::string PlayRunner::drag(const Command& cmd) {
  if (!ctx_.hooks || !ctx_.hooks->hasDragSource()) return "no level engine offers its inventory for drags";
  // The slot comes from a hook as an object, not a name, so the checks pointerAt() makes for names
  // are done here by hand.
  DisplayObject* source = ctx_.hooks->dragSource(static_cast<int>(cmd.number));
  if (!source) return "no inventory slot on the page shown holds item " + std::to_string(cmd.number);
  if (!NameResolver::shown(source)) return "the slot of item " + std::to_string(cmd.number) + " is hidden";
  Rect b = source->bounds();
  if (b.empty()) return "the slot of item " + std::to_string(cmd.number) + " has no size";
  Point from = b.centre();
  DisplayObject* hit = ctx_.stage->hitTarget(from.x, from.y);
  // With no hit at all, pathOf() gets null and the message shows "(none)".
  if (!hit || !isWithin(hit, source)) {
    return "the slot " + NameResolver::pathOf(source) + " is covered by " + NameResolver::pathOf(hit);
  }
  FrameLoop& loop = *ctx_.loop;
  loop.queuePointerDown(from.x, from.y);
  loop.tick();
  // The target is looked up after the press: the press may have changed the screen.
  double x = 0, y = 0;
  std::string problem = pointerAt(cmd.name, false, &x, &y);
  if (!problem.empty()) {
    loop.queuePointerUp(from.x, from.y);  // let go where it was picked, so nothing stays held
    loop.tick();
    return problem;
  }
  // Two moves, so handlers see the pointer travel: from (100, 40) to (300, 80) it passes (200,
  // 60). The release waits for the next tick, when the app has already handled the pointer being
  // over the target.
  loop.queuePointerMove((from.x + x) / 2, (from.y + y) / 2);
  loop.queuePointerMove(x, y);
  loop.tick();
  loop.queuePointerUp(x, y);
  loop.tick();
  return "";
}

// Press on the part, move over the target's centre (looked up after the press, which may change the
// screen; the dragged part itself may cover it), release there.
std::string PlayRunner::dragPart(const Command& cmd) {
  double fromX = 0, fromY = 0;
  // The part gets the cover check because the press must land on it; the steps after that match
  // those of drag().
  std::string problem = pointerAt(cmd.name, true, &fromX, &fromY);
  if (!problem.empty()) return problem;
  FrameLoop& loop = *ctx_.loop;
  loop.queuePointerDown(fromX, fromY);
  loop.tick();
  double x = 0, y = 0;
  problem = pointerAt(cmd.target, false, &x, &y);
  if (!problem.empty()) {
    loop.queuePointerUp(fromX, fromY);  // let go where it was pressed, so nothing stays held
    loop.tick();
    return problem;
  }
  loop.queuePointerMove((fromX + x) / 2, (fromY + y) / 2);
  loop.queuePointerMove(x, y);
  loop.tick();
  loop.queuePointerUp(x, y);
  loop.tick();
  return "";
}

// The pointer goes over the centre of NAME with no button held: over, out and move handlers run.
std::string PlayRunner::move(const Command& cmd) {
  double x = 0, y = 0;
  // The cover check applies here as well, since handlers of a covered object would not see the
  // pointer.
  std::string problem = pointerAt(cmd.name, true, &x, &y);
  if (!problem.empty()) return problem;
  ctx_.loop->queuePointerMove(x, y);
  ctx_.loop->tick();
  return "";
}

std::string PlayRunner::expectFrame(const Command& cmd) {
  NameResolver resolver = this->resolver();
  auto found = resolver.resolve(cmd.name);
  if (!found) return found.error;
  Clip* clip = found.object->asClip();
  if (!clip) return NameResolver::pathOf(found.object) + " is not a clip";
  if (clip->currentFrame() == cmd.number) return "";
  return NameResolver::pathOf(clip) + " is on frame " + std::to_string(clip->currentFrame()) + " (label \"" +
         clip->currentLabel() + "\")";
}

std::string PlayRunner::expectMusic(const Command& cmd) {
  if (!ctx_.audio) return "no sound in this run";
  const bool playing = ctx_.audio->musicPlaying();
  // cmd.flag is the state the script wants, true for playing, so a mismatch in either direction
  // goes on to the message.
  if (playing == cmd.flag) return "";
  return playing ? "the music \"" + ctx_.audio->musicName() + "\" is playing" : "no music is playing";
}

// Each check consumes the links opened up to the one it matched, so a later check needs a new opening.
std::string PlayRunner::expectLink(const Command& cmd) {
  if (!ctx_.openedLinks) return "links are not recorded in this run";
  const std::vector<std::string>& opened = *ctx_.openedLinks;
  // With a, b and c opened, a check for b sets linksChecked_ to 2. A later check for a then fails
  // and lists c alone, so links must be checked in the order they were opened, though some may be
  // skipped.
  for (std::size_t i = linksChecked_; i < opened.size(); ++i) {
    if (opened[i] == cmd.name) {
      linksChecked_ = i + 1;
      return "";
    }
  }
  if (linksChecked_ >= opened.size()) return "no link was opened since the last check";
  std::string list;
  for (std::size_t i = linksChecked_; i < opened.size(); ++i) list += (list.empty() ? "" : ", ") + cutInput(opened[i]);
  return "opened instead: " + list;
}

std::string PlayRunner::expectLabel(const Command& cmd) {
  Clip* clip = nullptr;
  std::string what;
  if (cmd.clip.empty()) {
    // A label check without a clip name reads the hosted game's clip when a hook offers one, else
    // the shell's timeline.
    clip = ctx_.hooks ? ctx_.hooks->defaultClip() : nullptr;
    if (!clip) return "no game clip or shell timeline to read a label from";
    what = NameResolver::pathOf(clip);
  } else {
    NameResolver resolver = this->resolver();
    auto found = resolver.resolve(cmd.clip);
    if (!found) return found.error;
    clip = found.object->asClip();
    if (!clip) return NameResolver::pathOf(found.object) + " is not a clip";
    what = NameResolver::pathOf(clip);
  }
  std::string label = clip->currentLabel();
  if (label == cmd.label) return "";
  return what + " is on label " + quotedInput(label) + " (frame " + std::to_string(clip->currentFrame()) + ")";
}

std::string PlayRunner::expectVisible(const Command& cmd, bool wantVisible) {
  NameResolver resolver = this->resolver();
  if (wantVisible) {
    auto found = resolver.resolve(cmd.name);
    if (!found) return found.error;
    // Matters for dotted paths, which resolve without regard to visibility; a bare name has
    // already passed this test.
    if (NameResolver::shown(found.object)) return "";
    return NameResolver::pathOf(found.object) + " is hidden";
  }
  // Hidden: nothing of that name shows (an instance whose frame span ended is gone, so hidden too).
  const bool bare = cmd.name.find('.') == std::string::npos && cmd.name != "shell";
  if (!bare) {
    auto found = resolver.resolve(cmd.name);
    // A path that leads nowhere counts as hidden, whichever segment failed to resolve.
    if (!found || !NameResolver::shown(found.object)) return "";
    return NameResolver::pathOf(found.object) + " is visible";
  }
  std::vector<DisplayObject*> shown;
  // findAll() rather than resolve(), which gives an error both for no match and for several
  // visible ones; here the first is success and the second a failure.
  for (auto* o : resolver.findAll(cmd.name)) {
    if (NameResolver::shown(o)) shown.push_back(o);
  }
  if (shown.empty()) return "";
  return "visible: " + NameResolver::listPaths(shown);
}

std::string PlayRunner::expectStore(const Command& cmd) {
  if (!ctx_.stores) return "no stores in this run";
  if (!StoreRegistry::validName(cmd.name)) return quotedInput(cmd.name) + " is not a store name";
  Store* store = ctx_.stores->open(cmd.name);
  if (!store) return "store \"" + cmd.name + "\" cannot be opened";
  // A JSON null becomes an empty value that must really be stored: a missing key fails below even
  // when null is expected.
  auto want = toValue(cmd.value);
  if (!want) return "a store holds no JSON objects";
  auto have = store->get(cmd.label);
  if (!have) {
    std::string keys;
    int shown = 0;
    for (const auto& k : store->keys()) {
      // At most twelve keys are listed. A thirteenth turns into "..." and ends the loop, so
      // exactly twelve show without dots.
      if (shown++ == 12) {
        keys += ", ...";
        break;
      }
      keys += (keys.empty() ? "" : ", ") + cutInput(k);
    }
    return "store \"" + cmd.name + "\" has no key " + quotedInput(cmd.label) +
           (keys.empty() ? std::string(" (it is empty)") : " (keys: " + keys + ")");
  }
  if (*have == *want) return "";
  return "store \"" + cmd.name + "\" key " + quotedInput(cmd.label) + " is " + cutInput(have->debugString());
}

std::string PlayRunner::expectFlag(const Command& cmd) {
  if (!ctx_.hooks || !ctx_.hooks->hasFlagReader()) return "no hosted level to read flags from";
  auto have = ctx_.hooks->flag(cmd.label);
  if (!have) return "the level has no flag " + quotedInput(cmd.label);
  // Compares JSON with JSON, without toValue(), so objects work here. Numbers compare by value (1
  // equals 1.0), but true does not equal 1.
  if (*have == cmd.value) return "";
  return cutInput(cmd.label) + " is " + cutInput(have->dump());
}

std::string PlayRunner::expectCoins(const Command& cmd) {
  if (!ctx_.hooks || !ctx_.hooks->hasCoins()) return "no shell to read the coins from";
  auto have = ctx_.hooks->coins();
  // A hook that is registered but has no answer gets its own message, apart from a missing hook.
  if (!have) return "the coins are unknown";
  if (*have == cmd.number) return "";
  return "coins are " + std::to_string(*have);
}

std::string PlayRunner::screenshot(const Command& cmd) {
  if (!ctx_.screenshot) return "screenshots are not available in this run";
  std::error_code ec;
  // A folder that already exists is no error, so repeated screenshots pass; ec reports real
  // failures without throwing.
  std::filesystem::create_directories(ctx_.screenshotDir, ec);
  if (ec) return "cannot make the screenshot folder " + ctx_.screenshotDir + ": " + ec.message();
  // The file name was checked by the parser: a plain name, so it stays inside the folder.
  std::string path = (std::filesystem::path(ctx_.screenshotDir) / cmd.name).string();
  std::string why;
  // The callback may fail without giving a reason. The fallback text is needed because an empty
  // string would count as success.
  if (!ctx_.screenshot(path, &why)) return why.empty() ? "cannot write " + path : why;
  return "";
}

}  // namespace keyhole

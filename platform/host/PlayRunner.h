#pragma once
// Runs a play script against the running app: each command goes through the frame loop's input
// queue (a tap is processed at the next tick's input phase, and that tick is run so its handlers
// have run), waits advance virtual time, expectations read the display tree, the stores and the
// play hooks. Stops at the first failure with "FILE:LINE: COMMAND: what was seen". Owned by the
// headless front end (or a test); borrows everything it drives.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/PlayScript.h"

namespace keyhole {

class Audio;
class FrameLoop;
class NameResolver;
class PlayHooks;
class Reachability;
class Stage;
class StoreRegistry;

// The most commands a script may hold with what it includes, so that it is read in bounded time and
// memory.
inline constexpr std::size_t kPlayMaxCommands = 1000000;

struct PlayContext {
  FrameLoop* loop = nullptr;
  Stage* stage = nullptr;
  StoreRegistry* stores = nullptr;                        // null: `expect store` fails
  Reachability* reachability = nullptr;                   // null: `network up/down` fail
  PlayHooks* hooks = nullptr;                             // null: no shell, flags, coins or drags
  Audio* audio = nullptr;                                 // null: `expect music` fails
  const std::vector<std::string>* openedLinks = nullptr;  // the links opened so far; null: `expect link` fails
  // Draws the stage into a PNG at `path`; false with `why` when it could not.
  std::function<bool(const std::string& path, std::string* why)> screenshot;
  std::string screenshotDir = ".";
  std::size_t maxCommands = kPlayMaxCommands;  // commands with the includes (tests use a small one)
};

class PlayRunner {
 public:
  explicit PlayRunner(PlayContext context);

  struct Outcome {
    bool ok = true;
    int line = 0;         // the failing line
    std::string message;  // "FILE:LINE: COMMAND: what was seen"; empty when ok
  };

  // Parses and runs; a parse error fails before anything runs. Includes are read from the folder of
  // `file` (or of an including script) before anything runs too.
  Outcome runText(const std::string& text, const std::string& file);
  Outcome runFile(const std::string& path);
  Outcome run(const play::Script& script, const std::string& file);

  // One command; "" when it held, else what was seen.
  std::string execute(const play::Command& command);

  // Bounds on what includes may splice in, so that a script is read in bounded time and memory.
  static constexpr int kMaxIncludes = 256;

 private:
  // Parses `text` (from `file`) into `out`, splicing in what it includes; false with `error` set.
  bool load(const std::string& text, const std::string& file, std::vector<std::string>& chain,
            std::vector<play::Command>& out, Outcome& error);
  NameResolver resolver() const;  // names on the stage, "shell" through the play hooks
  std::string pointerAt(const std::string& name, bool checkCover, double* x, double* y);
  std::string tapLike(const play::Command& command);
  std::string drag(const play::Command& command);
  std::string dragPart(const play::Command& command);
  std::string move(const play::Command& command);
  std::string expectFrame(const play::Command& command);
  std::string expectMusic(const play::Command& command);
  std::string expectLink(const play::Command& command);
  std::string expectLabel(const play::Command& command);
  std::string expectVisible(const play::Command& command, bool wantVisible);
  std::string expectStore(const play::Command& command);
  std::string expectFlag(const play::Command& command);
  std::string expectCoins(const play::Command& command);
  std::string screenshot(const play::Command& command);

  PlayContext ctx_;
  int quitLine_ = 0;              // the line whose key press ended the app
  std::size_t linksChecked_ = 0;  // opened links before this index were matched by `expect link`
  int includes_ = 0;              // scripts included by the current load
};

}  // namespace keyhole

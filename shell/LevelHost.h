#pragma once
// The host screen (the shell's "game"): fetches the chosen level's package, has the loader check and
// load it into a domain of its own, attaches its root under the host clip `mc`, watches its game
// clip every frame, records a completion and leaves early on request. Owned by Main; holds at most
// one loaded package at a time and unloads it before anything else of a visit goes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/HttpFetch.h"

namespace keyhole {

class Clip;
class LoadedPackage;

namespace shell {

class Main;

class LevelHost {
 public:
  static constexpr double kMusicDelayMs = 1000;

  explicit LevelHost(Main& main);
  ~LevelHost();
  LevelHost(const LevelHost&) = delete;
  LevelHost& operator=(const LevelHost&) = delete;

  // Frame 7's script: the entry set-up (also after a retry).
  void enter();

  void startFuncw();
  void progressHandler(std::uint64_t loaded, std::optional<std::uint64_t> total);
  void onBytesComplete(FetchResult result);
  void onChildComplete();
  void soundfun();
  void checkLastFrame();
  void refreshbtn();
  void levelSelectfun();

  // The bar frame for a progress report: 1..100, the first frame when the total is unknown or 0.
  static int barFrame(std::uint64_t loaded, std::optional<std::uint64_t> total);

  // The hosted level's root and game clip (its child "gameMc", else the root); null until attached.
  Clip* levelRoot() const;
  Clip* gameClip() const;
  bool attached() const { return attached_; }
  bool loading() const { return package_ != nullptr && !attached_; }
  bool fetching() const { return fetch_ != 0; }
  const std::string& location() const { return location_; }

  // App exit: drops the fetch and unloads a package still held.
  void shutdown();

  bool oneVar1 = false;  // a package load has been started during this visit

 private:
  void complete();
  void abandon();  // the fetch, a load under way or an attached package, and every pending step
  void unloadPackage();
  void showRetry();
  void showControls(bool on);

  Main& main_;
  std::string location_;
  bool remote_ = false;
  FetchId fetch_ = 0;
  std::unique_ptr<LoadedPackage> package_;
  bool attached_ = false;
  std::uint64_t visit_ = 0;  // callbacks of an older visit are ignored
  std::uint64_t attachDelay_ = 0;
  std::uint64_t musicDelay_ = 0;
};

}  // namespace shell
}  // namespace keyhole

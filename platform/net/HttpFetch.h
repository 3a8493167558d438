#pragma once
// Fetches bytes from an http(s) URL or a local file, driven by the frame loop: transfers run inside
// poll(), and progress and completion are delivered from poll() only, under the Domain that started
// the fetch. The front end owns one HttpFetch and calls poll() once per tick.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Domain.h"

namespace keyhole {

// 0 is never a fetch: start() returns it when nothing was started (a cancelled domain).
using FetchId = std::uint64_t;

enum class FetchError {
  None,        // the bytes arrived (HTTP 2xx, or the whole local file)
  BadAddress,  // not an http(s) URL nor a local file path (also a redirect to another scheme)
  Connect,     // host not found or connection refused
  Timeout,     // no connection in time, or the transfer stalled or crawled below its minimum rate
  HttpStatus,  // the server answered with a status other than 2xx (see `status`)
  TooLarge,    // over the request's size cap; the transfer was abandoned
  File,        // the local file is missing, not a regular file or unreadable
  Transfer,    // the connection broke or the response was malformed
};

const char* fetchErrorName(FetchError error);

struct FetchResult {
  FetchError error = FetchError::None;
  long status = 0;  // HTTP status of the last response; 0 for local files and failed connects
  std::string message;
  std::vector<std::uint8_t> bytes;  // the body; empty on failure

  bool ok() const { return error == FetchError::None; }
};

struct FetchRequest {
  // "http://..." or "https://...", or a local file: a plain path or "file:///abs/path".
  std::string url;
  // Bytes received so far and the announced total (none when the server does not say).
  std::function<void(std::uint64_t loaded, std::optional<std::uint64_t> total)> onProgress;
  // Exactly once per fetch unless it was aborted (or its domain cancelled) first.
  std::function<void(FetchResult result)> onComplete;
  std::uint64_t maxBytes = 64ull * 1024 * 1024;
  std::chrono::milliseconds connectTimeout{10000};
  // Abandoned as Timeout when the server sends nothing for this long (before its first byte, the
  // connect timeout is added).
  std::chrono::milliseconds stallTimeout{20000};
  // A server that trickles restarts the stall clock with every byte: once it has answered, each
  // window of `rateWindow` must bring at least `minBytesPerWindow` bytes (headers count), else the
  // fetch ends as Timeout like a stall. The default floor, 1 KiB/s, is far below any usable link;
  // the window is longer than the stall time, so a server that goes silent is still told as such.
  // 0 turns the check off.
  std::chrono::milliseconds rateWindow{30000};
  std::uint64_t minBytesPerWindow = 30 * 1024;
  // Only open the connection (reachability probes): completes with no bytes once connected.
  bool connectOnly = false;
};

class HttpFetch {
 public:
  // A local file is read this much per poll: the bar still moves on a large package, and even an
  // unoptimised (sanitizer) build of a level loads within a few frames.
  static constexpr std::size_t kFileChunkBytes = 8 * 1024 * 1024;

  HttpFetch();
  ~HttpFetch();
  HttpFetch(const HttpFetch&) = delete;
  HttpFetch& operator=(const HttpFetch&) = delete;

  // Starts a fetch; nothing is delivered before the next poll(). A request that is refused (bad
  // address) still completes, with its error, from poll().
  FetchId start(FetchRequest request);

  // Drops the fetch: nothing more is delivered for it and its callbacks are destroyed. Unknown or
  // finished ids are ignored.
  void abort(FetchId id);

  // Runs the transfers without blocking and delivers their events. Callbacks may start and abort
  // fetches; a fetch started from a callback is delivered from a later poll(). A poll() from inside
  // a callback does nothing.
  void poll();

  // Blocks for at most `timeout` until a transfer has something to do (tests and idle headless
  // loops only; the window's frame loop never calls it).
  void waitForActivity(std::chrono::milliseconds timeout);

  // The clock that stall timeouts and rate windows are measured on, in milliseconds; steady real
  // time by default. The app sets its frame clock so that headless runs time out in virtual time,
  // like the rest.
  void setClock(std::function<double()> nowMs);

  bool active(FetchId id) const;
  std::size_t activeCount() const;

 private:
  struct Transfer;
  struct Multi;

  static std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user);
  static std::size_t headerSeen(char* data, std::size_t size, std::size_t count, void* user);
  void checkStalls();
  void checkRate(Transfer& t, double now);
  bool transferEngine();  // the transfer library and its engine, made when first needed
  void startCurl(Transfer& t);
  void finishCurl(Transfer& t, int code);
  void readFileChunk(Transfer& t);
  void deliver(FetchId id);
  void cancelDomain(DomainId domain);

  double nowMs() const;

  std::unique_ptr<Multi> multi_;
  std::function<double()> clock_;
  std::map<FetchId, std::shared_ptr<Transfer>> transfers_;
  FetchId nextId_ = 1;
  bool polling_ = false;
  int cancellerToken_ = 0;
};

}  // namespace keyhole

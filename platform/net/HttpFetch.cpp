#include "platform/net/HttpFetch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <sys/stat.h>

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/net/CurlApi.h"

namespace keyhole {
namespace {

enum class AddressKind { Http, File, Bad };

struct Address {
  AddressKind kind = AddressKind::Bad;
  std::string target;  // the URL, or the decoded file path
  std::string why;     // for Bad
};

std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

bool isSchemeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool percentDecode(const std::string& in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out += in[i];
      continue;
    }
    if (i + 2 >= in.size()) return false;
    int hi = hexValue(in[i + 1]);
    int lo = hexValue(in[i + 2]);
    if (hi < 0 || lo < 0) return false;
    char c = static_cast<char>(hi * 16 + lo);
    if (c == '\0') return false;
    out += c;
    i += 2;
  }
  return true;
}

// http(s) URLs go to the network; a plain path or a local file: URL is read from disk; anything
// else (other schemes, file: URLs naming another host) is refused before any I/O.
Address classify(const std::string& url) {
  Address a;
  if (url.empty()) {
    a.why = "empty address";
    return a;
  }
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7f) {
      a.why = "address contains control characters";
      return a;
    }
  }
  std::size_t colon = std::string::npos;
  if ((url[0] >= 'a' && url[0] <= 'z') || (url[0] >= 'A' && url[0] <= 'Z')) {
    std::size_t i = 1;
    while (i < url.size() && isSchemeChar(url[i])) ++i;
    if (i < url.size() && url[i] == ':') colon = i;
  }
  if (colon == std::string::npos) {
    a.kind = AddressKind::File;
    a.target = url;
    return a;
  }
  std::string scheme = lower(url.substr(0, colon));
  std::string rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (rest.rfind("//", 0) != 0 || rest.size() <= 2) {
      a.why = "malformed " + scheme + " address";
      return a;
    }
    a.kind = AddressKind::Http;
    a.target = url;
    return a;
  }
  if (scheme == "file") {
    if (rest.rfind("//", 0) != 0) {
      a.why = "file address must be file:///path";
      return a;
    }
    rest = rest.substr(2);
    if (lower(rest.substr(0, 10)) == "localhost/") rest = rest.substr(9);
    if (rest.empty() || rest[0] != '/') {
      a.why = "file address names another host";
      return a;
    }
    std::string path;
    if (!percentDecode(rest, path)) {
      a.why = "file address has a bad escape";
      return a;
    }
    a.kind = AddressKind::File;
    a.target = path;
    return a;
  }
  a.why = "scheme \"" + scheme + "\" is not allowed";
  return a;
}

}  // namespace

const char* fetchErrorName(FetchError error) {
  switch (error) {
    case FetchError::None:
      return "none";
    case FetchError::BadAddress:
      return "bad address";
    case FetchError::Connect:
      return "connect";
    case FetchError::Timeout:
      return "timeout";
    case FetchError::HttpStatus:
      return "http status";
    case FetchError::TooLarge:
      return "too large";
    case FetchError::File:
      return "file";
    case FetchError::Transfer:
      return "transfer";
  }
  return "unknown";
}

struct HttpFetch::Multi {
  CURLM* handle = nullptr;  // made on the first web address
  bool tried = false;
  std::string why;  // why there is none
};

struct HttpFetch::Transfer {
  FetchId id = 0;
  std::string url;                   // the web address, for the transfer library
  bool waitingForLibrary = false;    // a web address until the transfer library is there
  const HttpFetch* owner = nullptr;  // for its clock
  DomainId domain = kAppDomain;
  FetchRequest request;
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool isFile = false;
  std::string path;
  int fd = -1;
  std::vector<std::uint8_t> body;
  std::optional<std::uint64_t> total;
  bool totalQueried = false;
  std::uint64_t reported = 0;
  bool tooLarge = false;
  bool heardFromServer = false;
  double lastActivity = 0;       // on the fetch's clock, ms
  std::uint64_t received = 0;    // header and body bytes so far
  double windowStart = -1;       // the current rate window, from the server's first byte
  std::uint64_t windowBase = 0;  // `received` when it began
  bool finished = false;
  FetchResult result;

  void detach() {
    if (easy) {
      curlLoaded().multi_remove_handle(multi, easy);
      curlLoaded().easy_cleanup(easy);
      easy = nullptr;
    }
    if (fd >= 0) {
      ::close(fd);
      fd = -1;
    }
  }

  void succeed() {
    detach();
    finished = true;
  }

  void fail(FetchError error, std::string message) {
    detach();
    finished = true;
    result.error = error;
    result.message = std::move(message);
    body.clear();
    body.shrink_to_fit();
  }

  // Bytes came in: the stall clock restarts, and the first of them opens the first rate window.
  void heard(std::size_t bytes) {
    lastActivity = owner->nowMs();
    if (!heardFromServer) {
      heardFromServer = true;
      windowStart = lastActivity;
      windowBase = received;
    }
    received += bytes;
  }

  void failTooLarge() { fail(FetchError::TooLarge, "larger than " + std::to_string(request.maxBytes) + " bytes"); }

  ~Transfer() { detach(); }
};

std::size_t HttpFetch::writeBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t len = size * count;
  if (!t->totalQueried) {
    t->totalQueried = true;
    curl_off_t length = -1;
    if (curlLoaded().easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0) {
      t->total = static_cast<std::uint64_t>(length);
    }
  }
  t->heard(len);
  if (t->body.size() + len > t->request.maxBytes) {
    t->tooLarge = true;
    return 0;  // abandons the transfer
  }
  t->body.insert(t->body.end(), data, data + len);
  return len;
}

std::size_t HttpFetch::headerSeen(char*, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  t->heard(size * count);
  return size * count;
}

// The transfer library is loaded on the first web address, not with the app: a start without the
// network (and every local file) never waits for it.
HttpFetch::HttpFetch() : multi_(std::make_unique<Multi>()) {
  cancellerToken_ = domain::addCanceller([this](DomainId d) { cancelDomain(d); });
}

HttpFetch::~HttpFetch() {
  domain::removeCanceller(cancellerToken_);
  for (auto& [id, t] : transfers_) t->detach();
  transfers_.clear();
  if (multi_->handle) curlLoaded().multi_cleanup(multi_->handle);
}

FetchId HttpFetch::start(FetchRequest request) {
  DomainId owner = domain::current();
  if (!domain::alive(owner)) return 0;

  auto t = std::make_shared<Transfer>();
  t->id = nextId_++;
  t->owner = this;
  t->lastActivity = nowMs();
  t->domain = owner;
  t->request = std::move(request);
  transfers_[t->id] = t;

  Address address = classify(t->request.url);
  switch (address.kind) {
    case AddressKind::Bad:
      log::warn("fetch: refused \"" + t->request.url + "\": " + address.why);
      t->fail(FetchError::BadAddress, address.why);
      return t->id;
    case AddressKind::File:
      if (t->request.connectOnly) {
        t->fail(FetchError::BadAddress, "a connection probe needs an http(s) address");
        return t->id;
      }
      t->isFile = true;
      t->path = address.target;
      return t->id;
    case AddressKind::Http:
      break;
  }

  // Web addresses wait for the transfer library, which poll() loads (unless it is already loading
  // off the frame thread): a fetch asked for before the first frame never delays it.
  t->url = address.target;
  t->waitingForLibrary = true;
  if (curlLibrary().ready()) startCurl(*t);
  return t->id;
}

bool HttpFetch::transferEngine() {
  if (multi_->handle || multi_->tried) return multi_->handle != nullptr;
  multi_->tried = true;
  if (const CurlApi* api = curlApi()) {
    multi_->handle = api->multi_init();
    if (!multi_->handle) multi_->why = "cannot create the transfer engine";
  } else {
    multi_->why = curlLibrary().why();
  }
  if (!multi_->handle) log::error("fetch: " + multi_->why);
  return multi_->handle != nullptr;
}

void HttpFetch::startCurl(Transfer& transfer) {
  Transfer* t = &transfer;
  t->waitingForLibrary = false;
  t->lastActivity = nowMs();  // stalls count from here
  if (!transferEngine()) {
    t->fail(FetchError::Transfer, multi_->why);
    return;
  }
  t->multi = multi_->handle;
  CURL* e = curlLoaded().easy_init();
  if (!e) {
    t->fail(FetchError::Transfer, "cannot create a transfer");
    return;
  }
  t->easy = e;
  const FetchRequest& r = t->request;
  long connectMs = static_cast<long>(r.connectTimeout.count());
  if (connectMs < 1) connectMs = 1;

  curlLoaded().easy_setopt(e, CURLOPT_URL, t->url.c_str());
  curlLoaded().easy_setopt(e, CURLOPT_PRIVATE, t);
  curlLoaded().easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curlLoaded().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
  curlLoaded().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curlLoaded().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curlLoaded().easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curlLoaded().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curlLoaded().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curlLoaded().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curlLoaded().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
  curlLoaded().easy_setopt(e, CURLOPT_USERAGENT, "keyhole");
  if (r.connectOnly) {
    curlLoaded().easy_setopt(e, CURLOPT_CONNECT_ONLY, 1L);
  } else {
    curlLoaded().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curlLoaded().easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curlLoaded().easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curlLoaded().easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpFetch::headerSeen);
    curlLoaded().easy_setopt(e, CURLOPT_HEADERDATA, t);
    curlLoaded().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
    curlLoaded().easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpFetch::writeBody);
    curlLoaded().easy_setopt(e, CURLOPT_WRITEDATA, t);
  }
  if (curlLoaded().multi_add_handle(multi_->handle, e) != CURLM_OK) {
    curlLoaded().easy_cleanup(e);
    t->easy = nullptr;
    t->fail(FetchError::Transfer, "cannot queue the transfer");
  }
}

void HttpFetch::abort(FetchId id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  std::shared_ptr<Transfer> t = std::move(it->second);
  transfers_.erase(it);
  t->detach();
  // Callbacks die with the last reference: now, or when a callback of this fetch that is running
  // returns.
}

void HttpFetch::finishCurl(Transfer& t, int code) {
  long status = 0;
  curlLoaded().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  t.result.status = status;
  std::string detail = t.errorBuffer[0] ? std::string(t.errorBuffer)
                                        : std::string(curlLoaded().easy_strerror(static_cast<CURLcode>(code)));
  switch (static_cast<CURLcode>(code)) {
    case CURLE_OK:
      if (t.request.connectOnly || (status >= 200 && status < 300)) {
        t.succeed();
        return;
      }
      t.fail(FetchError::HttpStatus, "HTTP status " + std::to_string(status));
      return;
    case CURLE_HTTP_RETURNED_ERROR:
      t.fail(FetchError::HttpStatus, "HTTP status " + std::to_string(status));
      return;
    case CURLE_FILESIZE_EXCEEDED:
      t.failTooLarge();
      return;
    case CURLE_WRITE_ERROR:
      if (t.tooLarge) {
        t.failTooLarge();
      } else {
        t.fail(FetchError::Transfer, detail);
      }
      return;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      t.fail(FetchError::Connect, detail);
      return;
    case CURLE_OPERATION_TIMEDOUT:
      t.fail(FetchError::Timeout, detail);
      return;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      t.fail(FetchError::BadAddress, detail);
      return;
    default:
      t.fail(FetchError::Transfer, detail);
      return;
  }
}

// Our own stall clock rather than the transfer engine's speed limit, which averages over several
// seconds and so notices a server that went silent only long after the configured time.
void HttpFetch::checkStalls() {
  const double now = nowMs();
  for (auto& [id, t] : transfers_) {
    if (!t->easy || t->finished || t->request.connectOnly) continue;
    auto limit = t->request.stallTimeout;
    if (!t->heardFromServer) limit += t->request.connectTimeout;
    if (now - t->lastActivity > static_cast<double>(limit.count())) {
      curlLoaded().easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &t->result.status);
      t->fail(FetchError::Timeout, "no data for " + std::to_string(t->request.stallTimeout.count()) + " ms");
      continue;
    }
    checkRate(*t, now);
  }
}

// A trickle that keeps the stall clock from ever running out still has to finish in a sane time:
// each window, from the server's first byte, must bring the request's minimum.
void HttpFetch::checkRate(Transfer& t, double now) {
  const auto window = t.request.rateWindow.count();
  if (window <= 0 || t.request.minBytesPerWindow == 0 || t.windowStart < 0) return;
  if (now - t.windowStart < static_cast<double>(window)) return;
  const std::uint64_t got = t.received - t.windowBase;
  if (got >= t.request.minBytesPerWindow) {
    t.windowStart = now;
    t.windowBase = t.received;
    return;
  }
  curlLoaded().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.result.status);
  t.fail(FetchError::Timeout, "too slow: " + std::to_string(got) + " bytes in " + std::to_string(window) +
                                  " ms, at least " + std::to_string(t.request.minBytesPerWindow) + " needed");
}

void HttpFetch::readFileChunk(Transfer& t) {
  if (t.fd < 0) {
    // Non-blocking open so that a FIFO at the path cannot hang the frame loop.
    int fd = ::open(t.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
      t.fail(FetchError::File, "cannot open " + t.path + ": " + std::strerror(errno));
      return;
    }
    t.fd = fd;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      t.fail(FetchError::File, t.path + " is not a regular file");
      return;
    }
    auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > t.request.maxBytes) {
      t.failTooLarge();
      return;
    }
    t.total = size;
    t.body.reserve(static_cast<std::size_t>(size));
  }
  std::size_t budget = HttpFetch::kFileChunkBytes;
  std::uint8_t buffer[64 * 1024];
  while (budget > 0) {
    std::size_t want = budget < sizeof buffer ? budget : sizeof buffer;
    ssize_t n = ::read(t.fd, buffer, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      t.fail(FetchError::File, "cannot read " + t.path + ": " + std::strerror(errno));
      return;
    }
    if (n == 0) {
      t.succeed();
      return;
    }
    if (t.body.size() + static_cast<std::size_t>(n) > t.request.maxBytes) {
      t.failTooLarge();
      return;
    }
    t.body.insert(t.body.end(), buffer, buffer + n);
    budget -= static_cast<std::size_t>(n);
  }
}

void HttpFetch::poll() {
  if (transfers_.empty()) return;  // nothing under way: the transfer library is not woken
  if (polling_) return;            // a callback that polls again would deliver out of order
  polling_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{polling_};

  // Web addresses that waited for the transfer library start once it is there; nobody loading it
  // ahead (headless runs, tests) means it loads here.
  bool waiting = false;
  for (auto& [id, t] : transfers_) waiting |= t->waitingForLibrary;
  if (waiting && (curlLibrary().ready() || !curlLibrary().opening())) {
    for (auto& [id, t] : transfers_)
      if (t->waitingForLibrary) startCurl(*t);
  }

  if (multi_->handle) {
    int running = 0;
    curlLoaded().multi_perform(multi_->handle, &running);
    int left = 0;
    while (CURLMsg* msg = curlLoaded().multi_info_read(multi_->handle, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      int code = msg->data.result;
      Transfer* t = nullptr;
      curlLoaded().easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      if (t) finishCurl(*t, code);
    }
    checkStalls();
  }

  std::vector<FetchId> ids;
  ids.reserve(transfers_.size());
  for (auto& [id, t] : transfers_) {
    if (t->isFile && !t->finished) readFileChunk(*t);
    ids.push_back(id);
  }
  // Callbacks may start or abort fetches: walk a snapshot and look each one up again.
  for (FetchId id : ids) deliver(id);
}

void HttpFetch::deliver(FetchId id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  std::shared_ptr<Transfer> t = it->second;  // keeps the callbacks alive while they run

  bool failed = t->finished && !t->result.ok();
  if (!failed && t->body.size() != t->reported) {
    t->reported = t->body.size();
    if (t->request.onProgress) {
      guarded(t->domain, "fetch progress", [&] { t->request.onProgress(t->reported, t->total); });
    }
    if (!transfers_.count(id)) return;  // aborted by its own handler
  }
  if (!t->finished) return;

  transfers_.erase(id);
  if (t->result.ok()) t->result.bytes = std::move(t->body);
  if (t->request.onComplete) {
    guarded(t->domain, "fetch completion", [&] { t->request.onComplete(std::move(t->result)); });
  }
}

void HttpFetch::cancelDomain(DomainId d) {
  std::vector<FetchId> doomed;
  for (auto& [id, t] : transfers_) {
    if (t->domain == d) doomed.push_back(id);
  }
  for (FetchId id : doomed) abort(id);
}

void HttpFetch::waitForActivity(std::chrono::milliseconds timeout) {
  for (auto& [id, t] : transfers_) {
    if (t->isFile || t->finished || t->waitingForLibrary) return;  // work waits in poll() already
  }
  if (!multi_->handle) return;
  int ms = static_cast<int>(timeout.count());
  curlLoaded().multi_poll(multi_->handle, nullptr, 0, ms < 0 ? 0 : ms, nullptr);
}

void HttpFetch::setClock(std::function<double()> nowMs) { clock_ = std::move(nowMs); }

double HttpFetch::nowMs() const {
  if (clock_) return clock_();
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

bool HttpFetch::active(FetchId id) const { return transfers_.count(id) != 0; }

std::size_t HttpFetch::activeCount() const { return transfers_.size(); }

}  // namespace keyhole

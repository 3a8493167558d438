/*
 * Drives HttpFetch through downloads, failures, aborts and cancelled domains, against a loopback
 * HTTP server and files in a temp folder. A test builds a request with requestFor, whose callbacks
 * write into an Outcome, starts it, and then polls through runUntil or runFor until the assertions
 * can read that Outcome. Nothing is delivered inside start(), so a test that doesn't poll sees
 * nothing. The callbacks hold the Outcome by reference, so it has to stay alive while polls can
 * still deliver to it.
 */
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

#include "platform/core/Domain.h"
#include "platform/net/HttpFetch.h"
#include "tests/platform/support/LoopbackHttpServer.h"

namespace keyhole {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackHttpServer;
using testing::LoopbackRoute;

// Records what one fetch delivered. A progress entry is (bytes loaded, total), with no total when
// the length is unknown. The completion count is kept beside the result because a second delivery
// would overwrite the result unnoticed.
struct Outcome {
  std::vector<std::pair<std::uint64_t, std::optional<std::uint64_t>>> progress;
  std::optional<FetchResult> result;
  int completions = 0;
  std::vector<DomainId> domains;  // the domain current at each delivery
};

// The callbacks capture `out` by reference, so the caller keeps it in place until the fetch is
// finished or aborted. Tests that need other limits or handlers change the returned request before
// starting it.
FetchRequest requestFor(const std::string& url, Outcome& out) {
  FetchRequest r;
  r.url = url;
  r.onProgress = [&out](std::uint64_t loaded, std::optional<std::uint64_t> total) {
    out.progress.emplace_back(loaded, total);
    out.domains.push_back(domain::current());
  };
  r.onComplete = [&out](FetchResult result) {
    ++out.completions;
    out.result = std::move(result);
    out.domains.push_back(domain::current());
  };
  return r;
}

// Polls like the frame loop does, waiting a few ms at most between polls.
bool runUntil(HttpFetch& fetch, const std::function<bool()>& done, int maxPolls = 4000) {
  // Polling comes before the check, so a condition met by the first poll returns without waiting.
  // With the default of 4000 polls and 5 ms waits, a fetch that never ends fails the test after
  // about 20 seconds instead of hanging it.
  for (int i = 0; i < maxPolls; ++i) {
    fetch.poll();
    if (done()) return true;
    fetch.waitForActivity(5ms);
  }
  return false;
}

// Used to show that nothing more arrives: there is no condition to stop early, so a late or
// repeated delivery gets its chance to appear before the counts are compared.
void runFor(HttpFetch& fetch, int polls) {
  for (int i = 0; i < polls; ++i) {
    fetch.poll();
    fetch.waitForActivity(2ms);
  }
}

// Repeatable content that shows misplaced data. The letter steps by 7 for each byte and by one
// more after each 251 bytes: i = 250 gives 1750 % 26 = 8, 'i', while i = 251 gives (1757 + 1) % 26
// = 16, 'q', where the plain step would give 'p'. Blocks dropped or swapped in transit therefore
// don't line up again as they would with a 26-letter cycle.
std::string pattern(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  return s;
}

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Owns a uniquely named folder and removes it with its contents on destruction, so paths handed
// out by write() are good only while the object lives.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char tmpl[] = "/tmp/keyhole-fetch-XXXXXX";
    path_ = ::mkdtemp(tmpl);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string write(const std::string& name, const std::string& content) const {
    std::string p = path_ + "/" + name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is returned. Binary mode keeps the bytes as given.
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// With an announced length, each report carries the same total, the loaded count grows strictly,
// and the last report equals the body size.
TEST(HttpFetch, KnownTotalProgressReachesFullSize) {
  LoopbackHttpServer server;
  const std::string body = pattern(200 * 1024);
  LoopbackRoute route;
  route.body = body;
  // Sending the body in pieces gives the fetch a chance to report progress more than once; the
  // test needs at least two reports.
  route.trickleBytes = 16 * 1024;
  server.serve("/level11.khl", route);

  HttpFetch fetch;
  Outcome out;
  fetch.start(requestFor(server.url("/level11.khl"), out));
  // Asserted, not just expected: the result is empty until completion, and the lines below
  // dereference it.
  ASSERT_TRUE(runUntil(fetch, [&] { return out.completions > 0; }));

  ASSERT_TRUE(out.result->ok()) << out.result->message;
  EXPECT_EQ(out.result->status, 200);
  EXPECT_EQ(out.result->bytes, bytesOf(body));
  EXPECT_EQ(out.completions, 1);
  ASSERT_GE(out.progress.size(), 2u);
  // Starting from 0 means that a first report of zero bytes would fail as well as a repeated one.
  std::uint64_t last = 0;
  for (auto& [loaded, total] : out.progress) {
    ASSERT_TRUE(total.has_value());
    EXPECT_EQ(*total, body.size());
    EXPECT_GT(loaded, last);  // only growth is reported
    last = loaded;
  }
  EXPECT_EQ(out.progress.back().first, body.size());  // the bar reaches 100 %
  EXPECT_FALSE(fetch.active(1));
}

// A chunked response doesn't announce its length, so no report may carry a total, yet the last
// loaded count must still be the full 51200 bytes.
TEST(HttpFetch, ChunkedResponseHasNoTotal) {
  LoopbackHttpServer server;
  const std::string body = pattern(50 * 1024);
  LoopbackRoute route;
  route.body = body;
  route.chunked = true;
  route.trickleBytes = 8 * 1024;
  server.serve("/stream", route);

  HttpFetch fetch;
  Outcome out;
  fetch.start(requestFor(server.url("/stream"), out));
  ASSERT_TRUE(runUntil(fetch, [&] { return out.completions > 0; }));

  ASSERT_TRUE(out.result->ok()) << out.result->message;
  EXPECT_EQ(out.result->bytes, bytesOf(body));
  ASSERT_FALSE(out.progress.empty());
  for (auto& p : out.progress) EXPECT_FALSE(p.second.has_value());
  EXPECT_EQ(out.progress.back().first, body.size());
}

// The caller sees only the end of the chain: one successful result with the target's body, and not
// the 302 itself.
TEST(HttpFetch, RedirectWithinHttpIsFollowed) {
  LoopbackHttpServer server;
  LoopbackRoute moved;
  moved.status = 302;
  moved.location = server.url("/real");
  server.serve("/old", moved);
  LoopbackRoute real;
  real.body = "package";
  server.serve("/real", real);

  HttpFetch fetch;
  Outcome out;
  fetch.start(requestFor(server.url("/old"), out));
  ASSERT_TRUE(runUntil(fetch, [&] { return out.completions > 0; }));
  ASSERT_TRUE(out.result->ok()) << out.result->message;
  EXPECT_EQ(out.result->bytes, bytesOf("package"));
}

// A server that is never silent for the stall time but crawls (one byte at a time) ends as a
// timeout once a rate window brings too few bytes; one that keeps the floor runs through several
// windows to its end. The windows run on a clock the test moves, 10 ms a poll.
TEST(HttpFetch, ACrawlBelowTheMinimumRateEndsAsATimeoutAndASteadyTransferDoesNot) {
  LoopbackHttpServer server;
  LoopbackRoute crawl;
  crawl.body = pattern(100 * 1024);
  crawl.trickleBytes = 1;
  crawl.trickleDelay = 5ms;
  server.serve("/crawl", crawl);
  LoopbackRoute steady;
  steady.body = pattern(64 * 1024);
  steady.trickleBytes = 1024;
  steady.trickleDelay = 2ms;
  server.serve("/steady", steady);

  // Declared before the fetch because the clock callback refers to it, so it outlives the fetch
  // that reads it.
  double now = 0;
  HttpFetch fetch;
  fetch.setClock([&now] { return now; });
  Outcome crawled, kept;
  FetchRequest slow = requestFor(server.url("/crawl"), crawled);
  slow.stallTimeout = 3600s;  // only the rate can end it
  // A window lasts 100 polls of 10 ms on the test's clock. At one byte per 5 ms and waits of up to
  // 5 ms, around a hundred bytes arrive in it, far below the 4096 required.
  slow.rateWindow = 1000ms;
  slow.minBytesPerWindow = 4096;
  fetch.start(std::move(slow));
  FetchRequest fine = requestFor(server.url("/steady"), kept);
  fine.stallTimeout = 3600s;
  // This window lasts 20 polls and needs 256 bytes, so a single piece of 1024 bytes is enough to
  // keep the transfer going.
  fine.rateWindow = 200ms;
  fine.minBytesPerWindow = 256;
  fetch.start(std::move(fine));

  int polls = 0;
  // Written out instead of calling runUntil because the clock must advance with each poll. The
  // 4000 polls amount to 40 s on that clock, well short of the 3600 s stall limit, so a stall
  // can't be what ends the crawl.
  for (; polls < 4000 && (crawled.completions == 0 || kept.completions == 0); ++polls) {
    fetch.poll();
    fetch.waitForActivity(5ms);
    now += 10;
  }
  ASSERT_EQ(crawled.completions, 1);
  EXPECT_EQ(crawled.result->error, FetchError::Timeout) << crawled.result->message;
  EXPECT_NE(crawled.result->message.find("too slow: "), std::string::npos) << crawled.result->message;
  EXPECT_NE(crawled.result->message.find("at least 4096 needed"), std::string::npos) << crawled.result->message;
  // The headers had arrived before the rate check failed, so the status is kept although the
  // partial body is dropped.
  EXPECT_EQ(crawled.result->status, 200);
  EXPECT_TRUE(crawled.result->bytes.empty());
  EXPECT_FALSE(crawled.progress.empty());  // it did move, just far too slowly

  ASSERT_EQ(kept.completions, 1);
  ASSERT_TRUE(kept.result->ok()) << kept.result->message;
  EXPECT_EQ(kept.result->bytes, bytesOf(steady.body));
}

// One way for a fetch to fail, with the error and status it must report. The name also selects the
// setup branch in the test body.
struct FailureCase {
  const char* name;
  FetchError error;
  long status;
  bool progressAllowed;  // bytes below the cap may be reported before the cap is hit
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureCase; failures then print the case name instead of raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class HttpFetchFailure : public ::testing::TestWithParam<FailureCase> {};

// Checks what the failures have in common: exactly one completion, a message, no bytes and an
// inactive id. A new case needs both a branch here and a row in the list below, since a name
// without a branch leaves the address unset.
TEST_P(HttpFetchFailure, FailsOnceWithItsKindAndNoBytes) {
  const FailureCase& c = GetParam();
  LoopbackHttpServer server;
  const std::string big = pattern(64 * 1024);
  std::string url;
  // Never started; it only carries the limits that a branch may change. They are copied into the
  // real request once the address is known, and an untouched stall timeout keeps its default.
  FetchRequest tweak;
  tweak.maxBytes = 16 * 1024;
  std::string name = c.name;
  if (name == "missing") {
    // No route is registered for this path, so the server answers 404.
    url = server.url("/nothing-here");
  } else if (name == "server_error") {
    LoopbackRoute r;
    r.status = 500;
    r.body = "oops";
    server.serve("/broken", r);
    url = server.url("/broken");
  } else if (name == "refused") {
    url = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/x";
  } else if (name == "redirect_to_other_scheme") {
    LoopbackRoute r;
    r.status = 302;
    // The first request is valid http, so the refusal comes after the 302 has been received. That
    // is why the case expects a bad address together with status 302.
    r.location = "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x";
    server.serve("/away", r);
    url = server.url("/away");
  } else if (name == "over_cap_announced") {
    LoopbackRoute r;
    // The 64 KiB length is known from the headers, so the 16 KiB cap is enforced before any
    // progress is reported.
    r.body = big;
    server.serve("/big", r);
    url = server.url("/big");
  } else if (name == "over_cap_chunked") {
    LoopbackRoute r;
    // Without an announced length the excess shows only as bytes arrive, so counts up to 16384 may
    // be reported before the fetch fails.
    r.body = big;
    r.chunked = true;
    r.trickleBytes = 4096;
    server.serve("/big", r);
    url = server.url("/big");
  } else if (name == "stalled") {
    LoopbackRoute r;
    r.body = pattern(4000);  // under the cap: only the silence ends it
    r.trickleBytes = 100;
    r.hang = true;
    server.serve("/stuck", r);
    url = server.url("/stuck");
    // Short enough to keep the test quick; this case is the only one that waits for the stall
    // limit.
    tweak.stallTimeout = 300ms;
  }

  HttpFetch fetch;
  Outcome out;
  FetchRequest request = requestFor(url, out);
  request.maxBytes = tweak.maxBytes;
  request.stallTimeout = tweak.stallTimeout;
  FetchId id = fetch.start(std::move(request));
  ASSERT_TRUE(runUntil(fetch, [&] { return out.completions > 0; }));
  // Polls on after the first completion, so that a second one would raise the count checked next.
  runFor(fetch, 5);

  EXPECT_EQ(out.completions, 1);
  EXPECT_EQ(out.result->error, c.error) << fetchErrorName(out.result->error) << ": " << out.result->message;
  EXPECT_FALSE(out.result->ok());
  EXPECT_EQ(out.result->status, c.status);
  EXPECT_TRUE(out.result->bytes.empty());
  EXPECT_FALSE(out.result->message.empty());
  if (!c.progressAllowed) {
    EXPECT_TRUE(out.progress.empty());
  }
  // Even where progress is allowed, the count that crosses the cap must not be reported.
  for (auto& p : out.progress) EXPECT_LE(p.first, 16u * 1024);
  EXPECT_FALSE(fetch.active(id));
}

// The status shows how far each fetch got: 0 without a response, 302 at the refused redirect, 200
// when the headers were fine but the body failed. The names become part of the test names, so they
// must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HttpFetchFailure,
                         ::testing::Values(FailureCase{"missing", FetchError::HttpStatus, 404, false},
                                           FailureCase{"server_error", FetchError::HttpStatus, 500, false},
                                           FailureCase{"refused", FetchError::Connect, 0, false},
                                           FailureCase{"redirect_to_other_scheme", FetchError::BadAddress, 302, false},
                                           FailureCase{"over_cap_announced", FetchError::TooLarge, 200, false},
                                           FailureCase{"over_cap_chunked", FetchError::TooLarge, 200, true},
                                           FailureCase{"stalled", FetchError::Timeout, 200, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The size cap is inclusive: a body of exactly the cap arrives whole, one byte more is refused,
// whether its length is announced, streamed in chunks or read from a local file.
TEST(HttpFetch, ABodyOfExactlyTheCapIsAcceptedAndOneByteMoreRefused) {
  constexpr std::size_t kCap = 16 * 1024;
  enum class Way { Announced, Chunked, LocalFile };
  struct Case {
    const char* what;
    Way way;
    std::size_t size;
    bool accepted;
  };
  const Case cases[] = {
      {"announced, exactly the cap", Way::Announced, kCap, true},
      {"announced, one byte over", Way::Announced, kCap + 1, false},
      {"chunked, exactly the cap", Way::Chunked, kCap, true},
      {"chunked, one byte over", Way::Chunked, kCap + 1, false},
      {"local file, exactly the cap", Way::LocalFile, kCap, true},
      {"local file, one byte over", Way::LocalFile, kCap + 1, false},
  };
  LoopbackHttpServer server;
  TempDir dir;
  HttpFetch fetch;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string body = pattern(c.size);
    // The server is shared by all the cases, so each gets its own path, "/body1", "/body2" and so
    // on.
    const std::string name = "/body" + std::to_string(++n);
    std::string address;
    if (c.way == Way::LocalFile) {
      // Drops the leading slash, turning "/body5" into the file name "body5".
      address = dir.write(name.substr(1), body);
    } else {
      LoopbackRoute route;
      route.body = body;
      route.chunked = c.way == Way::Chunked;
      // The cap is four pieces of 4096 bytes, so the byte over it comes in a fifth piece, after
      // the count has stood exactly at the limit.
      route.trickleBytes = 4096;
      server.serve(name, route);
      address = server.url(name);
    }
    // The fetch outlives this variable, so the loop waits for the completion before going on to
    // the next case.
    Outcome out;
    FetchRequest request = requestFor(address, out);
    request.maxBytes = kCap;
    fetch.start(std::move(request));
    ASSERT_TRUE(runUntil(fetch, [&] { return out.completions > 0; }));
    if (c.accepted) {
      ASSERT_TRUE(out.result->ok()) << out.result->message;
      EXPECT_EQ(out.result->bytes, bytesOf(body));
    } else {
      EXPECT_EQ(out.result->error, FetchError::TooLarge) << out.result->message;
      EXPECT_TRUE(out.result->bytes.empty());
    }
  }
}

// A bad address still gets a non-zero id and reports its failure through the completion callback
// of the next poll, so callers handle it like any other failure.
TEST(HttpFetch, RefusedAddressesFailFromPollWithoutTouchingTheNetwork) {
  LoopbackHttpServer server;
  // Using the port of a live server means that a connection attempt to one of those addresses
  // would show in the count checked at the end.
  const std::string port = std::to_string(server.port());
  const std::vector<std::string> refused = {
      "ftp://127.0.0.1:" + port + "/level1.khl",
      "gopher://127.0.0.1:" + port + "/",
      "FTP://127.0.0.1:" + port + "/x",
      "file://otherhost/etc/hostname",
      "file:relative/level1.khl",
      "javascript:alert(1)",
      "http://127.0.0.1:" + port + "/a\r\nHost: evil",
      "http:/127.0.0.1/",
      "",
  };
  HttpFetch fetch;
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    Outcome out;
    FetchId id = fetch.start(requestFor(url, out));
    EXPECT_NE(id, 0u);
    EXPECT_EQ(out.completions, 0) << "delivered inside start()";
    fetch.poll();
    ASSERT_EQ(out.completions, 1);
    EXPECT_EQ(out.result->error, FetchError::BadAddress);
    EXPECT_TRUE(out.progress.empty());
  }
  EXPECT_EQ(server.connections(), 0);
}

TEST(HttpFetch, LocalFilesAreReadByPathOrLocalFileAddress) {
  TempDir dir;
  // Two full chunks and a remainder take at least three reads, so progress has to be reported in
  // steps.
  const std::string content = pattern(2 * HttpFetch::kFileChunkBytes + 12345);  // several read chunks
  const std::string plain = dir.write("level1.khl", content);
  // The space in the name makes the third address work only if %20 is decoded.
  dir.write("level 2.khl", content);
  const std::vector<std::string> addresses = {
      plain,
      "file://" + plain,
      "file://localhost" + dir.path() + "/level%202.khl",
  };
  HttpFetch fetch;
  for (const std::string& address : addresses) {
    SCOPED_TRACE(address);
    Outcome out;
    fetch.start(requestFor(address, out));
    EXPECT_TRUE(out.progress.empty() && out.completions == 0) << "delivered inside start()";
    ASSERT_TRUE(runUntil(
        fetch, [&] { return out.completions > 0; }, 100));
    ASSERT_TRUE(out.result->ok()) << out.result->message;
    // No HTTP response is involved, so success is told by ok() and not by a status of 200.
    EXPECT_EQ(out.result->status, 0);
    EXPECT_EQ(out.result->bytes, bytesOf(content));
    ASSERT_GE(out.progress.size(), 2u);
    for (auto& p : out.progress) EXPECT_EQ(p.second, std::optional<std::uint64_t>(content.size()));
    EXPECT_EQ(out.progress.back().first, content.size());
  }
}

TEST(HttpFetch, LocalFileFailures) {
  TempDir dir;
  const std::string big = dir.write("big.khl", pattern(5000));
  const std::string fifo = dir.path() + "/pipe";
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    FetchError error;
  };
  const std::vector<Case> cases = {
      {dir.path() + "/absent.khl", FetchError::File},
      {dir.path(), FetchError::File},
      {fifo, FetchError::File},  // must not block the frame loop
      {big, FetchError::TooLarge},
  };
  HttpFetch fetch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Outcome out;
    FetchRequest r = requestFor(c.path, out);
    // Below the 5000 bytes of the big file, which must be refused before any progress is reported.
    r.maxBytes = 4096;
    fetch.start(std::move(r));
    ASSERT_TRUE(runUntil(
        fetch, [&] { return out.completions > 0; }, 10));
    EXPECT_EQ(out.result->error, c.error) << out.result->message;
    EXPECT_TRUE(out.result->bytes.empty());
    EXPECT_TRUE(out.progress.empty());
  }
}

// After abort() returns, the callbacks are already destroyed, the id is inactive and later polls
// deliver nothing, not even a completion.
TEST(HttpFetch, AbortMidTransferDeliversNothingMoreAndDropsCallbacks) {
  LoopbackHttpServer server;
  LoopbackRoute slow;
  slow.body = pattern(256 * 1024);
  slow.trickleBytes = 512;
  slow.trickleDelay = 2ms;
  server.serve("/slow", slow);

  HttpFetch fetch;
  Outcome out;
  auto sentinel = std::make_shared<int>(0);
  std::weak_ptr<int> watch = sentinel;
  FetchRequest r = requestFor(server.url("/slow"), out);
  // Holds a copy of the sentinel, so the weak pointer expires exactly when the last copy of this
  // callback is gone.
  r.onProgress = [&out, sentinel](std::uint64_t loaded, std::optional<std::uint64_t> total) {
    out.progress.emplace_back(loaded, total);
  };
  sentinel.reset();
  // The request has to be moved: a copy left in `r` would keep the sentinel alive, and the check
  // after the abort would fail.
  FetchId id = fetch.start(std::move(r));
  ASSERT_TRUE(runUntil(fetch, [&] { return !out.progress.empty(); }));
  // Makes sure that the abort hits a transfer still under way.
  ASSERT_LT(out.progress.back().first, slow.body.size());

  fetch.abort(id);
  EXPECT_TRUE(watch.expired()) << "callbacks survive the abort";
  EXPECT_FALSE(fetch.active(id));
  const std::size_t seen = out.progress.size();
  runFor(fetch, 100);
  EXPECT_EQ(out.progress.size(), seen);
  EXPECT_EQ(out.completions, 0);
  fetch.abort(id);  // a second abort is harmless
}

TEST(HttpFetch, CallbacksMayStartAndAbortFetches) {
  TempDir dir;
  const std::string a = dir.write("a", "first");
  const std::string c = dir.write("c", "third");
  const std::string d = dir.write("d", "fourth");
  const std::string e = dir.write("e", "fifth");

  HttpFetch fetch;
  Outcome outA, outC, outD, outE;
  // Declared ahead of the callback, which captures it by reference; it gets its value when C is
  // started, before the first poll runs the callback.
  FetchId idC = 0;
  FetchRequest ra = requestFor(a, outA);
  ra.onComplete = [&](FetchResult result) {
    ++outA.completions;
    fetch.poll();                      // nested: must not deliver C ahead of the abort below
    fetch.abort(idC);                  // finished in this same poll, not yet delivered
    fetch.start(requestFor(d, outD));  // a fetch started from a callback
  };
  fetch.start(std::move(ra));
  idC = fetch.start(requestFor(c, outC));

  // A handler that aborts its own fetch gets no completion, even when the bytes are all there.
  FetchId idE = 0;
  FetchRequest re = requestFor(e, outE);
  re.onProgress = [&](std::uint64_t, std::optional<std::uint64_t>) {
    // Only the number of calls matters here, so the values are placeholders.
    outE.progress.emplace_back(0, std::nullopt);
    fetch.abort(idE);
  };
  idE = fetch.start(std::move(re));

  // This one poll covers A, C and E. A's completion aborts C before its delivery and starts D,
  // whose completion must wait for a later poll.
  fetch.poll();
  EXPECT_EQ(outA.completions, 1);
  EXPECT_EQ(outC.completions, 0);
  EXPECT_EQ(outD.completions, 0) << "a fetch started from a callback is delivered later";
  EXPECT_EQ(outE.progress.size(), 1u);
  ASSERT_TRUE(runUntil(
      fetch, [&] { return outD.completions > 0; }, 10));
  EXPECT_EQ(outD.result->bytes, bytesOf("fourth"));
  runFor(fetch, 3);
  EXPECT_EQ(outC.completions, 0);
  EXPECT_EQ(outE.completions, 0);
  EXPECT_EQ(fetch.activeCount(), 0u);
}

// A fetch belongs to the domain that was current at start(): its callbacks run under that domain,
// and cancelling the domain ends it.
TEST(HttpFetch, EventsRunUnderTheStartingDomainAndDieWithIt) {
  LoopbackHttpServer server;
  LoopbackRoute slow;
  slow.body = pattern(256 * 1024);
  slow.trickleBytes = 512;
  server.serve("/slow", slow);
  TempDir dir;
  const std::string file = dir.write("f", "bytes");

  HttpFetch fetch;
  DomainId package = domain::create("test package");
  Outcome live, local;
  auto sentinel = std::make_shared<int>(0);
  std::weak_ptr<int> watch = sentinel;
  {
    DomainScope scope(package);
    FetchRequest r = requestFor(server.url("/slow"), live);
    // Replaces the recording handler, so the domains noted for this fetch come from its progress
    // reports alone.
    r.onComplete = [&live, sentinel](FetchResult) { ++live.completions; };
    fetch.start(std::move(r));
    fetch.start(requestFor(file, local));
  }
  sentinel.reset();
  // Waits until the local file is done while the slow transfer has merely begun, so the cancel
  // below still has a running fetch to end.
  ASSERT_TRUE(runUntil(fetch, [&] { return !live.progress.empty() && local.completions > 0; }));
  for (DomainId d : live.domains) EXPECT_EQ(d, package);
  for (DomainId d : local.domains) EXPECT_EQ(d, package);
  // Delivery must restore the previous domain, or code after the poll would run under the
  // package's domain.
  EXPECT_EQ(domain::current(), kAppDomain);

  domain::cancel(package);
  // Checked before another poll: the cancel itself has to drop the callbacks and the fetch.
  EXPECT_TRUE(watch.expired()) << "a cancelled domain's callbacks must be destroyed";
  EXPECT_EQ(fetch.activeCount(), 0u);
  const std::size_t seen = live.progress.size();
  runFor(fetch, 50);
  EXPECT_EQ(live.progress.size(), seen);
  EXPECT_EQ(live.completions, 0);

  // A cancelled domain cannot start new fetches.
  DomainScope scope(package);
  Outcome late;
  // Unlike a bad address, which gets an id and a failure, a start under a cancelled domain returns
  // 0 and never completes.
  EXPECT_EQ(fetch.start(requestFor(file, late)), 0u);
  runFor(fetch, 3);
  EXPECT_EQ(late.completions, 0);
}

}  // namespace
}  // namespace keyhole

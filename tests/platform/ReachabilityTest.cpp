/*
 * Runs reachability probes against a loopback server, a dead port and forced states, and checks
 * which answers are delivered and when. Calling probe() returns a generation number; the answer
 * comes later, through handlers that run during polling. Monitor owns the fetcher and the probe
 * and records what the handlers receive, so a test polls first and then compares the records.
 * Because the tests do the polling themselves, they can stop between an answer being fetched and
 * being delivered.
 */
#include <gtest/gtest.h>

#include "platform/net/Reachability.h"
#include "tests/platform/support/LoopbackHttpServer.h"

namespace keyhole {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackHttpServer;

struct Monitor {
  // Must stay above probe: members are built in declaration order, and probe's constructor is
  // given fetch.
  HttpFetch fetch;
  Reachability probe;
  std::vector<std::pair<int, bool>> reports;
  int changes = 0;

  explicit Monitor(const std::string& address) : probe(fetch, address, 2000ms) {
    probe.setOnReport([this](int generation, bool reachable) { reports.emplace_back(generation, reachable); });
    probe.setOnChange([this] { ++changes; });
  }

  void tick() {
    fetch.poll();
    probe.poll();
  }

  // Counts only a report added during this call. With waits of 5 ms, 2000 ticks come to about 10
  // s, well beyond the 2000 ms passed to the probe; false means no report came.
  bool runUntilReport(int maxTicks = 2000) {
    std::size_t before = reports.size();
    for (int i = 0; i < maxTicks; ++i) {
      tick();
      if (reports.size() > before) return true;
      fetch.waitForActivity(5ms);
    }
    return false;
  }
};

std::string deadAddress() { return "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/"; }

TEST(Reachability, ReportsWhetherTheAddressAcceptsConnections) {
  LoopbackHttpServer server;
  struct Case {
    std::string address;
    bool reachable;
  };
  // The ftp case uses the live server's port, so its false comes from the scheme and not from a
  // closed port.
  for (const Case& c :
       {Case{server.url("/"), true}, Case{deadAddress(), false},
        Case{"ftp://127.0.0.1:" + std::to_string(server.port()) + "/", false}, Case{"/etc/hostname", false}}) {
    SCOPED_TRACE(c.address);
    Monitor m(c.address);
    int generation = m.probe.probe();
    EXPECT_TRUE(m.reports.empty()) << "reported inside probe()";
    ASSERT_TRUE(m.runUntilReport());
    EXPECT_EQ(m.reports, (std::vector<std::pair<int, bool>>{{generation, c.reachable}}));
    EXPECT_EQ(m.changes, 0);
  }
}

TEST(Reachability, OnlyTheNewestProbeReports) {
  LoopbackHttpServer server;
  Monitor m(server.url("/"));
  m.probe.probe();
  // Let the first probe finish and queue its report, then supersede it before delivery.
  for (int i = 0; i < 2000 && m.fetch.activeCount() > 0; ++i) {
    // Polls fetch alone: tick() would poll the probe too and deliver the first report too early.
    m.fetch.poll();
    m.fetch.waitForActivity(5ms);
  }
  ASSERT_EQ(m.fetch.activeCount(), 0u);
  int second = m.probe.probe();
  int third = m.probe.probe();  // the second is still connecting: dropped
  ASSERT_TRUE(m.runUntilReport());
  // Extra ticks give a dropped report the chance to show up; the comparison below accepts exactly
  // one.
  for (int i = 0; i < 20; ++i) m.tick();
  EXPECT_EQ(second, 2);
  EXPECT_EQ(m.reports, (std::vector<std::pair<int, bool>>{{third, true}}));
}

TEST(Reachability, ForcedStateAnswersProbesAndAnnouncesChanges) {
  Monitor m(deadAddress());

  m.probe.setForced(true);  // "network up" on a machine where the probe address is dead
  EXPECT_EQ(m.changes, 0) << "changes are events of poll()";
  m.tick();
  EXPECT_EQ(m.changes, 1);
  int g1 = m.probe.probe();
  EXPECT_TRUE(m.reports.empty());
  m.tick();
  EXPECT_EQ(m.reports.back(), std::make_pair(g1, true));

  m.probe.setForced(true);  // no change, no event
  m.tick();
  EXPECT_EQ(m.changes, 1);

  m.probe.setForced(false);  // "network down"
  int g2 = m.probe.probe();
  m.tick();
  EXPECT_EQ(m.changes, 2);
  EXPECT_EQ(m.reports.back(), std::make_pair(g2, false));

  // A queued forced report of an older generation is dropped as well.
  m.probe.setForced(true);
  m.probe.probe();
  int g4 = m.probe.probe();
  std::size_t before = m.reports.size();
  m.tick();
  ASSERT_EQ(m.reports.size(), before + 1);
  EXPECT_EQ(m.reports.back(), std::make_pair(g4, true));

  // Back to real probing: a change, and the dead address is really probed.
  m.probe.setForced(std::nullopt);
  m.tick();
  // The four changes are true, false, true and nullopt; the third arrived in the tick that
  // reported g4.
  EXPECT_EQ(m.changes, 4);
  int g5 = m.probe.probe();
  ASSERT_TRUE(m.runUntilReport());
  EXPECT_EQ(m.reports.back(), std::make_pair(g5, false));
}

TEST(Reachability, ForcingAnsweredAProbeStillConnecting) {
  LoopbackHttpServer server;
  Monitor m(server.url("/"));
  int generation = m.probe.probe();
  // The server is live, so a false report can only come from the forced state.
  m.probe.setForced(false);  // before the real probe could answer
  m.tick();
  ASSERT_EQ(m.reports.size(), 1u);
  EXPECT_EQ(m.reports[0], std::make_pair(generation, false));
  EXPECT_EQ(m.changes, 1);
  EXPECT_EQ(m.fetch.activeCount(), 0u);
}

TEST(Reachability, HandlersOfACancelledDomainAreDropped) {
  HttpFetch fetch;
  Reachability probe(fetch, deadAddress());
  DomainId package = domain::create("test package");
  int calls = 0;
  {
    DomainScope scope(package);
    probe.setOnChange([&calls] { ++calls; });
  }
  domain::cancel(package);
  // Forcing a state raises a change in the tests above, so zero calls here means the handler was
  // dropped with its domain.
  probe.setForced(false);
  probe.poll();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace keyhole

// Package loading: one load and unload of a megabyte package from its bytes, and many cycles in a
// row to show whether anything stays behind in memory.

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/package/PackageChecks.h"
#include "platform/package/PackageLoader.h"

namespace {

// Reads the whole file into memory. A file that can't be opened gives an empty vector, which the
// benchmarks test for before loading.
std::vector<std::uint8_t> bigPackage() {
  std::ifstream in(std::string(KEYHOLE_BINARY_DIR) + "/test-packages/big.khl", std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Resident set size in KiB.
double residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  // The second field of statm counts resident pages, so 2,560 pages of 4,096 bytes give 10,240
  // KiB. If the file can't be read, the result is 0.
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

void loadOnce(const keyhole::PackageLoader& loader, const keyhole::LoadRequest& request, benchmark::State& state) {
  keyhole::LoadResult r = loader.load(request);
  if (!r.ok()) {
    state.SkipWithError(r.error.c_str());
    return;
  }
  // The temporary root is gone by the end of this statement, before the package is unloaded.
  benchmark::DoNotOptimize(r.package->makeRoot());
  r.package->unload();
}

void BM_PackageLoadUnload(benchmark::State& state) {
  const keyhole::LoadRequest request{5, bigPackage(), false};
  if (request.bytes.empty()) {
    state.SkipWithError("test-packages/big.khl not built");
    return;
  }
  // The digest table stays empty because this request is not marked remote.
  const keyhole::PackageLoader loader{keyhole::DigestTable{}};
  for (auto _ : state) loadOnce(loader, request, state);
  // Total bytes over all iterations, from which the library reports a throughput.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * request.bytes.size()));
}
BENCHMARK(BM_PackageLoadUnload)->Unit(benchmark::kMicrosecond);

// A remote load also hashes the whole package before anything else.
void BM_PackageLoadUnloadRemote(benchmark::State& state) {
  std::vector<std::uint8_t> bytes = bigPackage();
  if (bytes.empty()) {
    state.SkipWithError("test-packages/big.khl not built");
    return;
  }
  keyhole::DigestTable digests;
  // The digest is stored under 5, the same number the request carries, and must be computed before
  // the bytes are moved into the request.
  digests.set(5, keyhole::sha256Hex(bytes));
  const keyhole::LoadRequest request{5, std::move(bytes), true};
  const keyhole::PackageLoader loader{digests};
  for (auto _ : state) loadOnce(loader, request, state);
}
BENCHMARK(BM_PackageLoadUnloadRemote)->Unit(benchmark::kMicrosecond);

void BM_PackageCyclesResident(benchmark::State& state) {
  const keyhole::LoadRequest request{5, bigPackage(), false};
  if (request.bytes.empty()) {
    state.SkipWithError("test-packages/big.khl not built");
    return;
  }
  const keyhole::PackageLoader loader{keyhole::DigestTable{}};
  loadOnce(loader, request, state);  // warm: first-use allocations of the loader and libc
  // Taken after the warm-up load, so one-time allocations don't count as growth.
  const double before = residentKiB();
  for (auto _ : state) {
    // With Iterations(1) below, the timed loop runs once, so the growth covers 200 cycles in all
    // and the reported time is for all 200, not for one load.
    for (int i = 0; i < 200; ++i) loadOnce(loader, request, state);
  }
  const double after = residentKiB();
  state.counters["rss_before_KiB"] = before;
  state.counters["rss_after_KiB"] = after;
  state.counters["rss_growth_KiB"] = after - before;
}
BENCHMARK(BM_PackageCyclesResident)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

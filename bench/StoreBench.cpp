// Flushing a store the size of the player's store (about 300 keys: flags, numbers, texts and
// inventory lists) with the full atomic write: temp file, fsync, rename, folder fsync.

#include <stdlib.h>

#include <benchmark/benchmark.h>
#include <filesystem>
#include <limits>
#include <string>

#include "platform/store/StoreRegistry.h"

namespace {

void fillLikeAPlayer(keyhole::Store& s) {
  for (int n = 1; n <= 82; ++n) {
    s.set("levelopen_" + std::to_string(n), true);
    s.set("flevelopen_" + std::to_string(n), n < 12);
    s.set("wlevelopen_" + std::to_string(n), n < 14);
  }
  for (int n = 1; n <= 30; ++n)
    s.set("inv" + std::to_string(n), keyhole::Value(keyhole::Value::Array{true, n, n + 20, 1}));
  s.set("lastFbShare", std::numeric_limits<double>::quiet_NaN());
  s.set("currentlabel", "main3");
  s.set("coinPoint", 150);
  while (s.size() < 300) s.set("obj_taken" + std::to_string(s.size()), true);
}

void BM_StoreFlush300Keys(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "keyhole-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  {
    keyhole::StoreRegistry stores(pattern);
    keyhole::Store* s = stores.open("park");
    fillLikeAPlayer(*s);
    double coins = 0;
    for (auto _ : state) {
      s->set("coinPoint", ++coins);  // one change per turn, as the shell makes them
      if (!s->flush()) {
        state.SkipWithError("flush failed");
        break;
      }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(s->path()));
  }
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_StoreFlush300Keys)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

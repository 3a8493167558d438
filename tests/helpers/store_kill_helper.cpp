// Writes a store in a loop until it is killed, as the runtime in a window does: changes, then a
// save handed to the background writer at the end of each turn, and every few turns a flush that
// waits until every write has landed (a deactivate, say); after each such flush it appends
// "gen <N>" to a journal, fsynced.
//
//   store_kill_helper DATA_DIR JOURNAL SEED
//
// Writes one byte to fd 3 (when open) once the store is open, so the test kills it mid-work
// rather than while it is still starting.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/store/StoreRegistry.h"
#include "tests/helpers/StoreKillScript.h"

using namespace keyhole;

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s DATA_DIR JOURNAL SEED\n", argv[0]);
    return 2;
  }
  const std::uint64_t seed = std::strtoull(argv[3], nullptr, 10);
  StoreRegistry stores(argv[1], StoreWrites::Background);
  Store* store = stores.open(killscript::kStoreName);
  if (!store) return 2;
  if (store->movedAside()) {
    std::fprintf(stderr, "store_kill_helper: the store did not read back\n");
    return 3;
  }
  auto generation = static_cast<std::uint64_t>(store->get(killscript::kGenerationKey).value_or(0).asNumber());

  int journal = ::open(argv[2], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (journal < 0) {
    std::perror("store_kill_helper: journal");
    return 2;
  }
  const char ready = 'r';
  (void)!::write(3, &ready, 1);
  ::close(3);

  for (int i = 0; i < 1000000; ++i) {
    ++generation;
    killscript::apply(killscript::opsFor(seed, generation), *store);
    stores.saveDirty();
    if (generation % killscript::kTurnsPerFlush != 0) continue;
    auto failures = stores.flushDirty();
    if (!failures.empty()) {
      std::fprintf(stderr, "store_kill_helper: flush failed: %s\n", failures[0].message.c_str());
      return 4;
    }
    const std::string line = "gen " + std::to_string(generation) + "\n";
    if (::write(journal, line.data(), line.size()) != static_cast<ssize_t>(line.size()) || ::fsync(journal) != 0) {
      std::perror("store_kill_helper: journal write");
      return 5;
    }
  }
  return 0;
}

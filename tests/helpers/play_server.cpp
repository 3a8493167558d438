// Runs one play script against a loopback server that hosts a remote level and fails its first
// request, so a script can see the retry button and then retry against the mended server.
//
//   play_server --level N --package FILE --first 404|stall|trickle --settings-in FILE --work DIR
//               -- KEYHOLE ARGS...
//
// Serves FILE as /levels/level<N>.khl on 127.0.0.1 (the first request answered 404, with the head
// and a first slice and then silence, or one byte every 50 ms of real time), writes
// DIR/settings.json (SETTINGS-IN pointed at the server, with a digest table that holds FILE's
// digest) and runs KEYHOLE ARGS --settings that file. Exits with the game's status; 2 on a bad
// command line.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "platform/package/PackageChecks.h"
#include "tests/platform/support/LoopbackHttpServer.h"

namespace {

int usage(const char* why) {
  std::fprintf(stderr,
               "play_server: %s\nusage: play_server --level N --package FILE --first 404|stall|trickle "
               "--settings-in FILE --work DIR -- KEYHOLE ARGS...\n",
               why);
  return 2;
}

bool readAll(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string level, package, first, settingsIn, work;
  int i = 1;
  for (; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--") break;
    if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
    std::string value = argv[++i];
    if (arg == "--level") level = value;
    else if (arg == "--package") package = value;
    else if (arg == "--first") first = value;
    else if (arg == "--settings-in") settingsIn = value;
    else if (arg == "--work") work = value;
    else return usage(("unknown option " + arg).c_str());
  }
  if (i >= argc - 1) return usage("no game to run after --");
  if (level.empty() || package.empty() || settingsIn.empty() || work.empty()) return usage("missing option");
  if (first != "404" && first != "stall" && first != "trickle") return usage("--first takes 404, stall or trickle");

  std::string bytes, settingsText;
  if (!readAll(package, bytes)) return usage(("cannot read " + package).c_str());
  if (!readAll(settingsIn, settingsText)) return usage(("cannot read " + settingsIn).c_str());

  keyhole::testing::LoopbackHttpServer server;
  const std::string path = "/levels/level" + level + ".khl";
  keyhole::testing::LoopbackRoute good;
  good.body = bytes;
  server.serve(path, good);
  keyhole::testing::LoopbackRoute broken;
  if (first == "404") {
    broken.status = 404;
    broken.body = "not found";
  } else if (first == "stall") {
    broken.body = bytes;
    broken.trickleBytes = 1024;
    broken.hang = true;
  } else {
    // Never silent long enough for the stall clock, yet the package would take an hour.
    broken.body = bytes;
    broken.trickleBytes = 1;
    broken.trickleDelay = std::chrono::milliseconds(50);
  }
  server.serveOnce(path, broken);

  std::filesystem::create_directories(work);
  const std::string digests = work + "/digests.txt";
  {
    std::ofstream out(digests);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    out << "level" << level << " " << keyhole::sha256Hex({data, bytes.size()}) << "\n";
  }
  const std::string settingsOut = work + "/settings.json";
  {
    nlohmann::json settings = nlohmann::json::parse(settingsText);
    settings["remoteBaseLocation"] = server.url("/levels/");
    settings["digestTablePath"] = digests;
    std::ofstream out(settingsOut);
    out << settings.dump(2) << "\n";
  }

  std::vector<std::string> args(argv + i + 1, argv + argc);
  args.push_back("--settings");
  args.push_back(settingsOut);
  std::vector<char*> cargs;
  for (auto& a : args) cargs.push_back(a.data());
  cargs.push_back(nullptr);

  pid_t child = ::fork();
  if (child < 0) return usage("cannot start the game");
  if (child == 0) {
    ::execv(cargs[0], cargs.data());
    std::perror("play_server: exec");
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  std::fprintf(stderr, "play_server: the game ended by signal %d\n", WTERMSIG(status));
  return 1;
}

// A class's params check runs on every placement of a symbol bound to it: the first fault stops
// the load with the file, the placing symbol, the instance and every fault of its params.

#include <gtest/gtest.h>

#include "platform/display/Clip.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole {
namespace {

ClassRegistry checkedClasses(int* calls) {
  ClassRegistry classes;
  classes.add<Clip>("Checked", [calls](const nlohmann::json& params) {
    ++*calls;
    std::vector<std::string> faults;
    for (const auto& [key, value] : params.items()) {
      if (key != "n") faults.push_back("unknown key " + key);
    }
    if (params.contains("n") && !params["n"].is_number_integer()) faults.push_back("n must be a whole number");
    return faults;
  });
  classes.add<Clip>("Unchecked");
  return classes;
}

std::string scene(const std::string& params) {
  return R"({"symbols": {
    "Root": {"frames": 2, "placements": [
      {"name": "a", "symbol": "Part", "span": [1, 1], "params": {"n": 1}},
      {"name": "b", "symbol": "Part", "span": [2, 2], "params": )" +
         params + R"(},
      {"name": "c", "symbol": "Free", "params": {"anything": true}}]},
    "Part": {"class": "Checked"},
    "Free": {"class": "Unchecked"}},
    "root": "Root"})";
}

TEST(PlacementParamCheck, EveryPlacementOfACheckedClassIsChecked) {
  int calls = 0;
  EXPECT_NO_THROW(SymbolLibrary::load(scene(R"({"n": 2})"), "p.json", checkedClasses(&calls)));
  EXPECT_EQ(calls, 2);  // a and b; the unchecked class takes any params
}

TEST(PlacementParamCheck, FaultsNameFileSymbolInstanceAndEveryFault) {
  int calls = 0;
  try {
    SymbolLibrary::load(scene(R"({"n": "x", "m": 1})"), "p.json", checkedClasses(&calls));
    FAIL() << "loaded";
  } catch (const SceneError& e) {
    EXPECT_STREQ(e.what(),
                 "p.json: symbol Root: placement b (Checked): params: unknown key m; n must be a whole number");
  }
}

TEST(PlacementParamCheck, ReRegisteringWithoutACheckDropsIt) {
  int calls = 0;
  ClassRegistry classes = checkedClasses(&calls);
  classes.add<Clip>("Checked");
  EXPECT_EQ(classes.paramCheck("Checked"), nullptr);
  EXPECT_NO_THROW(SymbolLibrary::load(scene(R"({"bad": 1})"), "p.json", classes));
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace keyhole

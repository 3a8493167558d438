#include "TestLevel.h"

namespace keyhole::testlevel {

LevelTables makeTables() {
  LevelTables t;
  t.level = kLevel;
  t.variant = DataVariant::A;
  t.str_name.assign(kItemKinds + 2, "");
  t.str_name[kKey] = "key";
  t.str_name[kCoin] = "coin";
  t.str_name[kBox] = "box";
  t.str_name[kGem] = "gem";
  for (int i = kGem + 1; i <= kItemKinds; ++i) t.str_name[i] = "item" + std::to_string(i);
  t.checkArr.assign(kItemKinds + 2, 0);
  t.checkArr[kCoin] = 1;
  t.inspection[kBox] = "iner1";
  return t;
}

}  // namespace keyhole::testlevel

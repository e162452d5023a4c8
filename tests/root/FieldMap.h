#pragma once
// The small flat map "field" (20 x 20 ground, 40 x 40 cells) the composed
// client's map tests enter, written under "data/" of a test folder.
#include <string>
#include <vector>

#include "MapFixture.h"
#include "TempDir.h"

namespace roottest {

inline void WriteFieldMap(testsupport::TempDir& dir) {
  maptest::RswSpec rsw;
  rsw.major = 2;
  rsw.minor = 0;
  rsw.ground = "field.gnd";
  rsw.attr = "field.gat";
  const std::vector<uint8_t> world = maptest::MakeRsw(rsw);
  dir.WriteFile("data/field.rsw", std::string(world.begin(), world.end()));
  const std::vector<uint8_t> gnd = maptest::MakeGnd(worldtest::FlatGround(20, 20));
  const std::vector<uint8_t> gat = worldtest::FlatGat(40, 40);
  dir.WriteFile("data/field.gnd", std::string(gnd.begin(), gnd.end()));
  dir.WriteFile("data/field.gat", std::string(gat.begin(), gat.end()));
}

}  // namespace roottest

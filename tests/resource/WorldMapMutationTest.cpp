// Damaged map files (bytes changed, counts bent, files cut) load or fail
// cleanly: no crash, no read past the image (run under the sanitizers).
#include <gtest/gtest.h>

#include <random>

#include "ResTestSupport.h"
#include "WorldMapFixtures.h"
#include "resource/AttrRes.h"
#include "resource/GndRes.h"
#include "resource/ResMgr.h"
#include "resource/WorldRes.h"

namespace {

class WorldMapMutationTest : public restest::ResTest {};

// Changes a few bytes, favouring the header and count fields near the start.
std::vector<uint8_t> Mutate(std::vector<uint8_t> bytes, std::mt19937& rng) {
  // Between one and four edits are asked for, but a cut to length 0 ends the loop early.
  int edits = 1 + int(rng() % 4);
  for (int e = 0; e < edits && !bytes.empty(); ++e) {
    // About half of the edits fall in the first 64 bytes, the rest anywhere. The loop condition
    // keeps limit above 0; a remainder by 0 on the next line would be undefined.
    size_t limit = (rng() % 2) ? std::min<size_t>(bytes.size(), 64) : bytes.size();
    size_t at = rng() % limit;
    switch (rng() % 3) {
      case 0: bytes[at] = uint8_t(rng()); break;
      case 1: bytes[at] = 0xFF; break;
      // A cut keeps the first at bytes, so later edits work on the shorter file, and at == 0
      // empties it.
      default: bytes.resize(at); break;
    }
  }
  return bytes;
}

TEST_F(WorldMapMutationTest, DamagedFilesNeverReadOutsideTheirImage) {
  // The fixed seed makes a failing round repeatable. Both loops draw from this one generator, so a
  // change to the draws of the first also changes the mutants of the second.
  std::mt19937 rng(20240611);
  CResMgr& mgr = resources_;

  const std::vector<uint8_t> gat = maptest::MakeGat(1, 3, 5, 4, maptest::NumberedCells(5, 4));
  maptest::GndSpec gndSpec;
  gndSpec.minor = 9;
  gndSpec.names = {"a.bmp", "b.bmp"};
  gndSpec.lightmaps.resize(2);
  gndSpec.surfaces.resize(3);
  gndSpec.waterAcross = 2;
  gndSpec.waterDown = 2;
  gndSpec.partSettings.resize(4);
  const std::vector<uint8_t> gnd = maptest::MakeGnd(gndSpec);
  maptest::RswSpec rswSpec;
  rswSpec.major = 2;
  rswSpec.minor = 6;
  rswSpec.build = 190;
  rswSpec.objects.resize(4);
  rswSpec.objects[1].type = 2;
  rswSpec.objects[2].type = 3;
  rswSpec.objects[3].type = 4;
  const std::vector<uint8_t> rsw = maptest::MakeRsw(rswSpec);

  for (int i = 0; i < 400; ++i) {
    std::vector<uint8_t> g = Mutate(gat, rng);
    C3dAttr attr;
    if (attr.LoadFromMemory(g.data(), g.size())) {
      float lo, hi;
      attr.GetHeightRange(-1, -1, attr.Width(), attr.Height(), lo, hi);
      // Starting at -1 and ending at the size itself asks for cells just outside the grid. The cap
      // of 64 bounds the work when a damaged header claims a huge map.
      for (int y = -1; y <= attr.Height() && y < 64; ++y)
        for (int x = -1; x <= attr.Width() && x < 64; ++x) attr.IsWalkable(x, y);
      attr.GetHeight(3.0f, -4.0f);
    }

    std::vector<uint8_t> w = Mutate(rsw, rng);
    C3dWorldRes world;
    if (world.LoadFromMemory(w.data(), w.size())) {
      for (const RSW_MODEL& m : world.Models()) EXPECT_LE(m.modelFile.size(), 80u);
      if (world.BoxTree()) {
        // A tree is either absent or complete: 1 + 4 + 16 + 64 + 256 + 1024 = 1365 nodes.
        EXPECT_EQ(world.BoxTree()->nodes.size(), 1365u);
      }
    }
  }
  for (int i = 0; i < 300; ++i) {
    // The manager is emptied first because each round reuses one file name, and the ground of the
    // round before must not be handed back.
    mgr.UnloadAll();
    WriteData("mutant.gnd", Mutate(gnd, rng));
    auto* ground = mgr.GetAs<CGndRes>("mutant.gnd");
    if (!ground) continue;
    uint8_t lightmap[256];
    for (int k = -1; k <= ground->LightmapCount(); ++k) ground->GetLightmap(k, lightmap);
    // The cast keeps the comparison signed. Against an unsigned count, -1 would turn into a huge
    // number and the loop would not run at all.
    for (int k = -1; k <= int(ground->TextureNameCount()); ++k) ground->GetTextureName(k);
    GND_SURFACE surface;
    for (int k = -1; k <= ground->SurfaceCount(); ++k) ground->GetSurface(k, surface);
    GND_CUBE cube;
    for (int y = -1; y <= ground->Height() && y < 64; ++y)
      for (int x = -1; x <= ground->Width() && x < 64; ++x) ground->GetCube(x, y, cube);
  }
}

}  // namespace

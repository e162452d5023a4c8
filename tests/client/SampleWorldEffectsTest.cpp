// The sample world holds a picture for every texture and a sprite for every
// sprite that the effects of the local server's parade ask for: the parade's
// ids run on the effect tests' fake world as the client runs them, with an
// owner and a target, and every name asked for must be found in the sample
// world through the client's own path resolver ('\' to '/', ASCII case
// ignored, the game's code page).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "EffectClassFixture.h"
#include "SampleWorld.h"
#include "TempDir.h"
#include "effect/core/Effect.h"
#include "effect/str/StrEffect.h"
#include "mode/game/GameModeObjects.h"
#include "platform/FileSystem.h"

namespace {

using effect_test::EffectClassTest;

// The classes whose ids the parade shows (tools/loginserver PARADE_IDS).
constexpr const char* kParadeClasses[] = {
    "CSmokeEffect",       "CLevel99Effect",       "CEnergyOrbEffect",       "CHealEffect",
    "CThrowItemEffect",   "CStormKickEffect",     "CEmitterEffect",         "CLevel99Orb1Effect",
    "CLevel99Orb2Effect", "CLevel150Effect",      "CLevel150SubEffect",     "CRotateItemEffect",
    "CRotateLineEffect",  "CSpriteEffect",        "CSquareRangeEffect",     "CScatterEffect",
    "CCellRangeEffect",   "CCherryBlossomEffect", "CMapChainEffect",        "CMagicFloorEffect",
    "CEvilsPawEffect",    "CCommonFloorEffect",   "CAnimatedEmitterEffect", "CCloudKillEffect",
    "CCloud",             "CBrisingamenEffect",   "CLightSphereEffect",     "CEvilLandEffect",
    "CAxeBoomerang",      "CAstralStrikeEffect",  "CAMachineEffect",        "CAcidifiedThrow",
    "CBlastForge",        "CWindEffect"};

class SampleWorldEffectsTest : public EffectClassTest {};

TEST_F(SampleWorldEffectsTest, TheSampleWorldHoldsWhatTheParadesEffectsAskFor) {
  EffectOwner& owner = world.owners[7];
  owner.isPlayerCharacter = true;
  owner.sphereKind = 2;
  owner.sphereCount = 3;
  owner.cellRange = 2;
  world.owners[50].position = C3dVector(30.0f, 0.0f, 12.0f);
  for (const char* name : kParadeClasses) {
    for (int32_t id : FixedEffectIds(name)) {
      // Each orb and aura kind, and the extra values the classes branch on.
      for (int32_t extra : {-1, 1, 3}) mgr->LaunchEffect(7, id, 1.0f, 0.0f, 1.0f, 50, extra, false, 0);
    }
  }
  // The orbs show when the actor hands them their count, as an aura does.
  for (int32_t id : FixedEffectIds("CEnergyOrbEffect"))
    if (CEffect* orbs = mgr->FindEffect(7, id)) orbs->SetParam(3);
  for (int frame = 0; frame < 300; ++frame) {
    Step();
    if (frame % 5 == 0) Draw();
  }
  ASSERT_GT(world.textureNames.size(), 20u);

  testsupport::TempDir dir;
  ASSERT_TRUE(sampleworld::WriteSampleWorld(dir.Join("game")));
  testsupport::ScopedCurrentDir cwd(dir.Join("game"));
  auto found = [](const std::string& name) {
    return platform::ResolveExisting("data\\" + name, platform::NameSource::Internal).has_value();
  };
  for (const std::string& texture : world.textureNames)
    EXPECT_TRUE(found("texture\\" + texture)) << "texture\\" << texture;
  for (const std::string& sprite : world.spriteNames) {
    EXPECT_TRUE(found("sprite\\" + sprite)) << "sprite\\" << sprite;
  }
}

// Every item of the sample that the player can use (the red and orange
// potions, the apple, the leaf) plays its ".str" clip from "texture\effect\":
// the sample holds each, so no missing-file box stops the game at the use.
TEST(SampleWorldItemUseTest, TheSampleHoldsTheClipOfEveryItemItsPlayerUses) {
  testsupport::TempDir dir;
  ASSERT_TRUE(sampleworld::WriteSampleWorld(dir.Join("game")));
  testsupport::ScopedCurrentDir cwd(dir.Join("game"));
  for (const int32_t item : {501, 502, 512, 607}) {
    const int32_t id = ItemUseVisualOf(item).first;
    ASSERT_GT(id, 0) << item;
    std::string folder;
    StrFolderOf(id, folder);
    const std::string name = StrFileNameOf(id, 0, 0);
    ASSERT_FALSE(name.empty()) << item;
    const std::string path = "data\\texture\\effect\\" + (folder.empty() ? "" : folder + "\\") + name;
    EXPECT_TRUE(platform::ResolveExisting(path, platform::NameSource::Internal).has_value())
        << "item " << item << ": " << path;
  }
}

}  // namespace

// The effects in the composed client: the keyed .str table read at start-up
// before the effect manager takes its ids, the sky's clouds taking the map's
// cloud values, and the classes the map's placed effects and scripts reach.
#include <gtest/gtest.h>

#include "BsonWriter.h"
#include "TempDir.h"
#include "client/Client.h"
#include "effect/classes/ribbons/RibbonEffects.h"
#include "effect/classes/sky/CloudEffects.h"
#include "effect/classes/strclips/StrClipEffects.h"
#include "effect/core/Effect.h"
#include "effect/core/EffectMgr.h"
#include "platform/MessageBox.h"
#include "shell/Ports.h"
#include "world/view/MapSky.h"

namespace {

const ClientOptions kOnTheNullBackEnd{.realRenderSystem = true, .nullRenderBackEnd = true};

class ClientEffectsTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
  platform::RecordingMessageBoxSink boxes_;
};

TEST_F(ClientEffectsTest, TheKeyedTableIsReadBeforeTheManagerRegistersItsIds) {
  const std::vector<uint8_t> table = effect_test::Table(
      {{"Mega_Sonic_Blow", effect_test::Row("mega\\mega.str")}, {"kagegissen", effect_test::Row("k\\k.str")}});
  dir_.WriteFile("ContentData/EffectData/EZ2STREffect.bson", std::string(table.begin(), table.end()));
  Client client(kOnTheNullBackEnd);
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EZ2STREffectMgr));
  ASSERT_TRUE(client.Managers().RunManagerLoad(ManagerLoad::EZ2STREffectLoad));
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMgr));
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMemoryMgr));
  const CEZ2STREffectMgr& keyed = client.Effects().KeyedTable();
  EXPECT_EQ(keyed.GetEffectId("MEGA_SONIC_BLOW"), 10000);
  EXPECT_EQ(keyed.GetEffectId("kagegissen"), 10001);
  CEffectMgr* manager = client.Effects().Manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->IsEffectTypeRegistered(10001));
  EXPECT_FALSE(manager->IsEffectTypeRegistered(10002));
  CEffect* effect = manager->LaunchEffect(0, 10001, 0, 0, 0, 0, -1, false, 0);
  ASSERT_NE(dynamic_cast<CEZ2STREffectEx*>(effect), nullptr);
  client.Managers().DestroyManager(Manager::EffectMemoryMgr);
  client.Managers().DestroyManager(Manager::EffectMgr);
}

TEST_F(ClientEffectsTest, WithoutTheTableFileNoKeyedIdIsRegistered) {
  Client client(kOnTheNullBackEnd);
  EXPECT_FALSE(client.Managers().RunManagerLoad(ManagerLoad::EZ2STREffectLoad));
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMgr));
  EXPECT_FALSE(client.Effects().Manager()->IsEffectTypeRegistered(10000));
  // The map's placed kinds have their classes now.
  for (int32_t type : {974, 1024, 1025, 1039, 1056, 1073, 2343, 1146})
    EXPECT_TRUE(client.Effects().Manager()->IsEffectTypeRegistered(type)) << type;
  client.Managers().DestroyManager(Manager::EffectMgr);
}

TEST_F(ClientEffectsTest, ASkyCloudTakesTheMapsCloudValues) {
  Client client(kOnTheNullBackEnd);
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMgr));
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMemoryMgr));
  ClientSkyServices& sky = client.SkyServices();
  CloudParams p;
  p.first = 400;
  p.bytes[0] = 250, p.bytes[1] = 240, p.bytes[2] = 230;
  p.floats[0] = 40.0f, p.floats[1] = 0.0f, p.floats[2] = 0.1f;
  p.ints[0] = 100, p.ints[1] = 0, p.ints[2] = 300, p.ints[3] = 0;
  p.float11 = 2.0f, p.float14 = 1.5f, p.float16 = 0.0f;
  p.spacingX = 0.0f, p.spacingZ = 0.0f;
  ASSERT_TRUE(sky.LaunchCloud(C3dVector(10, -80, 20), p));
  auto* cloud = dynamic_cast<CCloud*>(client.Effects().Manager()->FindEffect(0, effect_ids::kCloud));
  ASSERT_NE(cloud, nullptr);
  EXPECT_EQ(cloud->cullDistance, 400);
  EXPECT_EQ(cloud->cloudColor[1], 240);
  EXPECT_FLOAT_EQ(cloud->cloudSize, 40.0f);
  EXPECT_EQ(cloud->fadeInEnd, 100);
  EXPECT_EQ(cloud->fadeOutStart, 300);
  EXPECT_FLOAT_EQ(cloud->fadeOutStep, 1.5f);
  ASSERT_NE(cloud->cloudParticle, nullptr);
  EXPECT_EQ(cloud->cloudParticle->Color() & 0xFFFFFFu, 0xFAF0E6u);
  client.Managers().DestroyManager(Manager::EffectMemoryMgr);
  client.Managers().DestroyManager(Manager::EffectMgr);
}

}  // namespace

// The map ambience: the darkness fade, the guarded weather launch with its
// fade-out block, the map weather list and the weather handle that forgets an
// effect or an owner that is gone.
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "effect/ambience/MapAmbient.h"

namespace {

class Host : public AmbientHost {
 public:
  CAbleToMakeEffect* PlayerActor() override { return player; }
  bool EffectsOn() const override { return effectsOn; }
  CAbleToMakeEffect* player = nullptr;
  bool effectsOn = true;
};

class MapAmbientTest : public effect_test::SkillTest {
 protected:
  MapAmbientTest() { host.player = owner; }

  size_t Carried(int32_t id) const {
    size_t n = 0;
    for (AttachedEffect* e : owner->effectList)
      if (e->effectId == id) ++n;
    return n;
  }

  Host host;
  CMapAmbient ambient;
};

TEST_F(MapAmbientTest, DarknessFadesRedAndGreenToHalfInAHundredFramesAndBack) {
  ambient.SetMapColours({1.0f, 1.0f, 1.0f}, {0.3f, 0.3f, 0.3f});
  ambient.Update(host);
  EXPECT_FLOAT_EQ(ambient.lightColor[0], 1.0f);
  ambient.SetDimmed();
  for (int frame = 0; frame < 99; ++frame) ambient.Update(host);
  EXPECT_GT(ambient.diffuse[0], 0.5f);
  ambient.Update(host);
  EXPECT_NEAR(ambient.diffuse[0], 0.5f, 1e-4f);
  EXPECT_NEAR(ambient.diffuse[1], 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(ambient.diffuse[2], 1.0f);  // blue is never dimmed
  for (int frame = 0; frame < 20; ++frame) ambient.Update(host);
  EXPECT_NEAR(ambient.diffuse[0], 0.5f, 0.006f);  // it stays down while dimmed
  EXPECT_NEAR(ambient.lightColor[0], 1.0f - 0.7f * 0.5f, 0.005f);
  ambient.ClearDimmed();
  for (int frame = 0; frame < 101; ++frame) ambient.Update(host);
  EXPECT_NEAR(ambient.diffuse[0], 1.0f, 0.006f);
  EXPECT_LT(ambient.diffuse[0], 1.0f + 0.005f);
  // A map brighter than 1.0 climbs back only to 1.0.
  ambient.SetMapColours({1.2f, 1.2f, 1.2f}, {0.0f, 0.0f, 0.0f});
  ambient.SetDimmed();
  for (int frame = 0; frame < 200; ++frame) ambient.Update(host);
  ambient.ClearDimmed();
  for (int frame = 0; frame < 200; ++frame) ambient.Update(host);
  EXPECT_LT(ambient.diffuse[0], 1.006f);
  EXPECT_FLOAT_EQ(ambient.diffuse[2], 1.2f);
}

TEST_F(MapAmbientTest, AStoppedWeatherBlocksNewStartsUntilItsOwnerDropsIt) {
  // Kinds without an effect launch nothing but still take the owner.
  for (int kind : {6, 12, 13, 14, 16}) {
    ambient.StartWeather(host, kind);
    EXPECT_TRUE(owner->effectList.empty()) << kind;
    EXPECT_EQ(ambient.WeatherOwner(), owner->serial);
  }
  // A weather effect with 300 frames or fewer left blocks the next start:
  // these last.
  ambient.StartWeather(host, 0);
  ambient.WeatherEffect(host)->SetDuration(100000);
  ambient.StartWeather(host, 256 + 9);  // by its low byte: stars
  EXPECT_EQ(Carried(229), 1u);
  EXPECT_EQ(Carried(945), 1u);
  CTovEffect* kept = ambient.WeatherEffect(host);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Type(), 945);  // only the newest is kept
  kept->SetDuration(100000);
  ambient.StopWeather(host);
  EXPECT_EQ(kept->GetDuration(), kept->frameCount + 300);
  ambient.LaunchSnow(host);
  ambient.StartWeather(host, 1);
  EXPECT_EQ(Carried(162) + Carried(230), 0u);
  // The stopped effect runs out; once the ambience has seen it go, starts work again.
  Step(301);
  ambient.Update(host);
  EXPECT_TRUE(ambient.Weather().Empty());
  ambient.LaunchSnow(host);
  EXPECT_EQ(Carried(162), 1u);
  ASSERT_NE(ambient.WeatherEffect(host), nullptr);
  // The owner goes: the handle finds nothing and the next update forgets it.
  world->RemoveActor(kOwner);
  owner = nullptr;
  host.player = nullptr;
  EXPECT_EQ(ambient.WeatherEffect(host), nullptr);
  ambient.StopWeather(host);
  ambient.Update(host);
  EXPECT_TRUE(ambient.Weather().Empty());
  ambient.StartWeather(host, 0);
  ambient.LaunchFireworks(host);
  EXPECT_EQ(ambient.WeatherOwner(), 0u);
}

TEST_F(MapAmbientTest, TheMapListStartsItsEntriesOnlyWhileEffectsAreOn) {
  ambient.AddMapWeather({"prontera.rsw", "snow"});
  ambient.AddMapWeather({"prontera.rsw", "sakura"});
  ambient.AddMapWeather({"prontera.rsw", "rain"});
  ambient.AddMapWeather({"comodo.rsw", "pokjuk"});
  host.effectsOn = false;
  ambient.EnterMap(host, "prontera.rsw", 0);
  ambient.EnterMap(host, "comodo.rsw", 8);
  EXPECT_TRUE(owner->effectList.empty());
  host.effectsOn = true;
  ambient.AddMapWeather({"payon.rsw", "snow"});
  ambient.EnterMap(host, "payon.rsw", 0);
  ambient.WeatherEffect(host)->SetDuration(100000);  // more than 300 frames left
  ambient.EnterMap(host, "prontera.rsw", 0);
  // prontera's snow is blocked by its own short run (300 frames or fewer
  // left): its sakura is then blocked too.
  EXPECT_EQ(Carried(162), 2u);
  EXPECT_EQ(Carried(163), 0u);
  EXPECT_EQ(ambient.WeatherEffect(host)->Type(), 162);
  EXPECT_EQ(ambient.MapWeatherList().size(), 5u);
  // "pokjuk": the sound and 160 bursts at every entry; on the service types
  // 8 and 9 the map's fireworks come once more.
  const size_t before = owner->effectList.size();
  ambient.EnterMap(host, "comodo.rsw", 0);
  EXPECT_EQ(owner->effectList.size(), before + 161);
  ambient.EnterMap(host, "comodo.rsw", 9);
  EXPECT_EQ(owner->effectList.size(), before + 3 * 161);
  EXPECT_EQ(Carried(301), 3u);
  // The Christmas maps: "/effect" on brings snow, off stops it.
  ambient.EnterMap(host, "xmas.rsw", 0);
  CTovEffect* snow = ambient.WeatherEffect(host);
  ASSERT_NE(snow, nullptr);
  EXPECT_EQ(snow->Type(), 162);
  ambient.OnEffectOptionChanged(host, "xmas.rsw", false);
  EXPECT_EQ(snow->GetDuration(), snow->frameCount + 300);
}

TEST_F(MapAmbientTest, TheLightDirectionPointsDown) {
  const auto dir = CMapAmbient::GetLightDir();
  EXPECT_NEAR(dir[0], 0.0f, 1.0f);
  EXPECT_NEAR(dir[1], -1000.0f, 1.0f);
  EXPECT_EQ(dir, CMapAmbient::GetLightDir());
}

}  // namespace

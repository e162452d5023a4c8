// The sky set-up asked of a sky script held in memory: the clear colour,
// stars, old-style weather, background fog and the placement of clouds.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "platform/MessageBox.h"
#include "resource/AttrRes.h"
#include "world/view/MapSky.h"
#include "world/view/World.h"

namespace {

// Notes what the sky set-up asks for, in call order. Only the last clear colour is kept, while
// weather kinds and clouds pile up, so each test uses a fresh one.
class RecordingSky : public SkyServices {
 public:
  void SetClearColor(uint32_t argb) override { clear = argb; }
  void StartWeather(int kind) override { weather.push_back(kind); }
  bool LaunchCloud(const C3dVector& position, const CloudParams& params) override {
    clouds.push_back({position, params});
    return true;
  }
  uint32_t clear = 0;
  std::vector<int> weather;
  std::vector<std::pair<C3dVector, CloudParams>> clouds;
};

// Two maps have sky data, and each test picks the one whose answers it needs: "1@tower" has stars
// and no cloud type, "field" has one cloud type and the background fog. GetCloudInfo answers 16
// values: the first is the number of clouds (3), the second becomes params.first (140), the
// fifteenth the height (-80) and the last float16 (4.5).
constexpr const char* kScript = R"(
function IsExistMapSkyData(name) return name == "1@tower" or name == "field" end
function GetBackgroundColor(name) return 10, 20, 300 end
function IsDrawStar(name) return name == "1@tower" end
function GetCloudTypeNum(name) if name == "field" then return 1 end return 0 end
function GetCloudInfo(name, t) return 3, 140, 1, 2, 3, 0.5, 0.25, 0.125, 9, 10, 1.5, 12, 13, 2.5, -80, 4.5 end
function GetOldCloudTypeNum(name) return 2 end
function GetOldCloudInfo(name, i) if i == 1 then return -1 end return 4 end
function IsBackGroundFog(name) return name == "field" end
)";

TEST(MapSkyTest, InstanceNamesLoseTheirThreeDigitPrefix) {
  // Three characters go only when the '@' is far enough in: at index 4 "0011@tower" is cut, at
  // index 3 "011@tower" stays whole.
  EXPECT_EQ(ReduceInstanceMapName("0011@tower"), "1@tower");
  EXPECT_EQ(ReduceInstanceMapName("011@tower"), "011@tower");
  EXPECT_EQ(ReduceInstanceMapName("tower"), "tower");
  // 26 characters less the prefix leave 23, so this also shows the result being cut to 15.
  EXPECT_EQ(ReduceInstanceMapName("0000a_very_long_instance@x").size(), 15u);
}

TEST(MapSkyTest, AMapWithoutSkyDataIsClearedBlackAndStartsNothing) {
  CMapSkyMgr sky(nullptr);
  ASSERT_TRUE(sky.InitFromText(kScript));
  CWorld world{WorldContext{}};
  RecordingSky services;
  // Any colour but opaque black, so the check fails if the set-up leaves the colour alone.
  services.clear = 0x12345678u;
  sky.SetupMapSky("nowhere", world, services);
  EXPECT_EQ(services.clear, 0xFF000000u);
  EXPECT_TRUE(services.weather.empty());
  EXPECT_TRUE(services.clouds.empty());
  EXPECT_EQ(world.backgroundFog, 0);
}

// A game folder without the sky script: the client's own defaults answer.
TEST(MapSkyTest, WithoutTheGamesScriptEveryMapIsBlackAndNoBoxIsShown) {
  platform::RecordingMessageBoxSink boxes;
  CMapSkyMgr sky(nullptr);
  // A failed Init still leaves an object that SetupMapSky can be called on.
  EXPECT_FALSE(sky.Init());
  CWorld world{WorldContext{}};
  RecordingSky services;
  services.clear = 0x12345678u;
  sky.SetupMapSky("prontera", world, services);
  EXPECT_EQ(services.clear, 0xFF000000u);
  EXPECT_TRUE(services.weather.empty());
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST(MapSkyTest, ColourStarsAndOldWeatherComeFromTheScript) {
  CMapSkyMgr sky(nullptr);
  ASSERT_TRUE(sky.InitFromText(kScript));
  CWorld world{WorldContext{}};
  RecordingSky services;
  // The script knows only "1@tower", so these answers arrive only if the set-up shortens the name
  // first.
  sky.SetupMapSky("0011@tower", world, services);
  // 10, 20 and 300 are 0x0A, 0x14 and 0x12C; the last is cut to 0x2C, and the alpha is full.
  EXPECT_EQ(services.clear, 0xFF0A142Cu);  // 300 keeps its low byte
  EXPECT_EQ(services.weather, (std::vector<int>{9, 4}));  // stars; entry 1 answered -1
  EXPECT_EQ(world.backgroundFog, 0);
}

TEST(MapSkyTest, CloudsAreScatteredOverTheMapWithTheirSpacing) {
  worldtest::MapFolder folder;
  // An attribute cell is 5 units wide, so 400 cells span 2000 units, from -1000 to 1000 about the
  // centre. Those are the limits checked for x and z below.
  folder.Write("big.gat", worldtest::FlatGat(400, 400));
  CWorld world{WorldContext{}};
  world.attr = folder.Resources().GetAs<C3dAttr>("big.gat");
  ASSERT_NE(world.attr, nullptr);
  CMapSkyMgr sky(nullptr);
  ASSERT_TRUE(sky.InitFromText(kScript));
  RecordingSky services;
  sky.SetupMapSky("field", world, services);
  ASSERT_EQ(services.clouds.size(), 3u);
  for (const auto& [position, params] : services.clouds) {
    EXPECT_LE(std::abs(position.x), 1000.0f);
    EXPECT_LE(std::abs(position.z), 1000.0f);
    EXPECT_EQ(position.y, -80.0f);
    // No 500 stands in the script's answer: the spacing is worked out by the set-up, not read.
    EXPECT_EQ(params.spacingX, 500.0f);
    EXPECT_EQ(params.spacingZ, 500.0f);
    EXPECT_EQ(params.first, 140);
    EXPECT_EQ(params.ints[2], 12);
    EXPECT_FLOAT_EQ(params.float16, 4.5f);
  }
  EXPECT_EQ(world.backgroundFog, 1);
  // The grid was put in by hand instead of by LoadMap, so it is taken out by hand before the world
  // is destroyed.
  world.attr = nullptr;
}

}  // namespace

/*
 * Turns a map's name into its sky by asking the Lua functions of the sky script and passing their
 * answers to SkyServices and the world. Every question uses the reduced map name, so instance
 * copies of a map share one entry. The constructor runs the built-in script first, and Init or
 * InitFromText then runs another in the same Lua state. SetupMapSky does the whole sky, while
 * StartSkyWeather repeats only its weather part.
 */
#include "world/view/MapSky.h"

#include "platform/Rand.h"
#include "resource/AttrRes.h"
#include "state/BuiltinScripts.h"
#include "world/view/World.h"

std::string ReduceInstanceMapName(const std::string& name) {
  std::string out = name;
  const size_t at = out.rfind('@');
  // The test for 4 keeps at - 4 from wrapping below zero: "001@x" has its '@' at 3 and stays
  // whole. The cut to 15 comes afterwards, so it counts the characters of the reduced name.
  if (at != std::string::npos && at >= 4) out.erase(at - 4, 3);
  if (out.size() > 15) out.resize(15);
  return out;
}

// The state starts with the client's own defaults (no map has a sky), which
// the game's sky script replaces.
CMapSkyMgr::CMapSkyMgr(CFileMgr* files) : lua_(files) {
  lua_.Open();
  lua_.RunChunk(state::FindBuiltinScript("MapSkyData.lua"), "=MapSkyData.lua", nullptr);
}

CMapSkyMgr::~CMapSkyMgr() { lua_.Close(); }

bool CMapSkyMgr::Init() { return lua_.LoadFile("Lua Files\\MapSkyData\\MapSkyData", true, false); }

bool CMapSkyMgr::InitFromText(const std::string& script) { return lua_.RunChunk(script, "MapSkyData", nullptr); }

// A map without sky data gets opaque black and nothing else. The fog field is only ever set here,
// so a map without fog leaves the world's value as it was.
void CMapSkyMgr::SetupMapSky(const std::string& mapName, CWorld& world, SkyServices& services) {
  const std::string name = ReduceInstanceMapName(mapName);
  bool exists = false;
  lua_.Call("IsExistMapSkyData", "s>b", name, &exists);
  if (!exists) {
    services.SetClearColor(0xFF000000u);
    return;
  }
  int32_t r = 0, g = 0, b = 0;
  lua_.Call("GetBackgroundColor", "s>ddd", name, &r, &g, &b);
  // Only the low 8 bits of each channel are kept: 16, 32, 48 gives 0xFF102030, and 256 would give
  // 0.
  services.SetClearColor(0xFF000000u | static_cast<uint32_t>(r & 0xFF) << 16 | static_cast<uint32_t>(g & 0xFF) << 8 |
                         static_cast<uint32_t>(b & 0xFF));
  bool stars = false;
  lua_.Call("IsDrawStar", "s>b", name, &stars);
  if (stars) services.StartWeather(9);
  SetupClouds(name, world, services);
  StartOldClouds(name, services);
  bool fog = false;
  lua_.Call("IsBackGroundFog", "s>b", name, &fog);
  if (fog) world.backgroundFog = 1;
}

void CMapSkyMgr::StartOldClouds(const std::string& name, SkyServices& services) {
  int32_t oldCount = 0;
  lua_.Call("GetOldCloudTypeNum", "s>d", name, &oldCount);
  for (int32_t i = 1; i <= oldCount; ++i) {
    // Reset for each index, since -1 means that nothing is started for it.
    int32_t kind = -1;
    lua_.Call("GetOldCloudInfo", "sd>d", name, i, &kind);
    if (kind != -1) services.StartWeather(kind);
  }
}

void CMapSkyMgr::StartSkyWeather(const std::string& mapName, SkyServices& services) {
  const std::string name = ReduceInstanceMapName(mapName);
  bool exists = false;
  lua_.Call("IsExistMapSkyData", "s>b", name, &exists);
  if (!exists) return;
  bool stars = false;
  lua_.Call("IsDrawStar", "s>b", name, &stars);
  if (stars) services.StartWeather(9);
  StartOldClouds(name, services);
}

void CMapSkyMgr::SetupClouds(const std::string& name, CWorld& world, SkyServices& services) {
  int32_t types = 0;
  lua_.Call("GetCloudTypeNum", "s>d", name, &types);
  const float cell = world.attr ? static_cast<float>(world.attr->CellSize()) : 5.0f;
  const float W = world.attr ? cell * static_cast<float>(world.attr->Width()) : 0.0f;
  const float H = world.attr ? cell * static_cast<float>(world.attr->Height()) : 0.0f;
  for (int32_t type = 1; type <= types; ++type) {
    int32_t count = 0, second = 130, b3 = 0, b4 = 0, b5 = 0, i9 = 0, i10 = 0, i12 = 0, i13 = 0;
    double f6 = 0, f7 = 0, f8 = 0, f11 = 0, f14 = 0, y15 = 0, f16 = 0;
    // The letters after '>' must match the output pointers in order and type: d fills an int32_t,
    // l a double.
    lua_.Call("GetCloudInfo", "sd>dddddlllddlddlll", name, type, &count, &second, &b3, &b4, &b5, &f6, &f7, &f8, &i9,
              &i10, &f11, &i12, &i13, &f14, &y15, &f16);
    for (int32_t j = 0; j < count; ++j) {
      // Picks a whole number on either side of 0: a span of 1000 gives -499 to 499. A span below
      // 2, as without attributes, gives 0 and avoids a remainder by zero.
      auto coordinate = [](float span) {
        const bool positive = platform::Rand() % 2 == 0;
        const int half = static_cast<int>(span / 2);
        const int magnitude = half != 0 ? platform::Rand() % half : 0;
        return static_cast<float>(positive ? magnitude : -magnitude);
      };
      const float x = coordinate(W);
      const float z = coordinate(H);
      CloudParams p;
      p.first = second;
      p.bytes[0] = static_cast<uint8_t>(b3), p.bytes[1] = static_cast<uint8_t>(b4), p.bytes[2] = static_cast<uint8_t>(b5);
      p.floats[0] = static_cast<float>(f6), p.floats[1] = static_cast<float>(f7), p.floats[2] = static_cast<float>(f8);
      p.float11 = static_cast<float>(f11);
      p.float14 = static_cast<float>(f14);
      p.ints[0] = i9, p.ints[1] = i10, p.ints[2] = i12, p.ints[3] = i13;
      p.float16 = static_cast<float>(f16);
      // Inside this loop count is at least 1, so the divisor is at least 2; a width of 1000 with 4
      // clouds gives 200.
      p.spacingX = W / static_cast<float>(count + 1);
      p.spacingZ = H / static_cast<float>(count + 1);
      services.LaunchCloud({x, static_cast<float>(y15), z}, p);
    }
  }
}

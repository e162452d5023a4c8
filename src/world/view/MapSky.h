#pragma once
// The sky of a map: the background colour the renderer clears to, stars,
// drifting clouds, old-style cloud weather and background fog, read from the
// sky script ("Lua Files\MapSkyData\MapSkyData") that the manager runs in a
// Lua state of its own and asks by map name.
#include <cstdint>
#include <string>

#include "math/Math3d.h"
#include "script/LuaBridge.h"

class CWorld;

// The parameters a cloud effect takes from the script's cloud info, in the
// effect's field order.
struct CloudParams {
  int32_t first = 130;
  uint8_t bytes[3] = {0, 0, 0};
  float floats[3] = {0, 0, 0};
  float float11 = 0, float14 = 0;
  int32_t ints[4] = {0, 0, 0, 0};  // outputs 9, 10, 12 and 13
  float float16 = 0;
  float spacingX = 0, spacingZ = 0;
};

// What the sky set-up does to the rest of the client.
class SkyServices {
 public:
  virtual ~SkyServices() = default;
  virtual void SetClearColor(uint32_t argb) = 0;
  // CMapAmbient::StartWeather.
  virtual void StartWeather(int kind) = 0;
  // Launches the cloud effect (type 1146) at a point with its parameters and
  // restarts it; false when no effect was made.
  virtual bool LaunchCloud(const C3dVector& position, const CloudParams& params) = 0;
};

// The instance map-name reduction: for a last '@' at position 4 or later, the
// three characters at p - 4 .. p - 2 are erased ("0011@tower" -> "1@tower");
// the result is cut to 15 characters.
std::string ReduceInstanceMapName(const std::string& name);

class CMapSkyMgr {
 public:
  // The sky script is read through the file manager given (loose files only without).
  explicit CMapSkyMgr(CFileMgr* files);
  ~CMapSkyMgr();
  CMapSkyMgr(const CMapSkyMgr&) = delete;
  CMapSkyMgr& operator=(const CMapSkyMgr&) = delete;

  // Runs the sky script through the data path.
  bool Init();
  // Runs a script held in memory instead (tests and tools).
  bool InitFromText(const std::string& script);
  void SetupMapSky(const std::string& mapName, CWorld& world, SkyServices& services);
  // Only the weather kinds of the sky (stars, old-style clouds), started
  // again when the player's actor is made anew on the same map.
  void StartSkyWeather(const std::string& mapName, SkyServices& services);
  void SetupClouds(const std::string& name, CWorld& world, SkyServices& services);

 private:
  void StartOldClouds(const std::string& name, SkyServices& services);
  CLuaBridge lua_;
};

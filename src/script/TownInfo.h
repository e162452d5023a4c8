#pragma once
// The marks (shops, inns, warps, ...) that the minimap and world map draw per map.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct TOWN_INFO {
  int32_t kind = -1;  // 0 to 9; -1 in the empty mark
  std::string name;
  int32_t x = -1;
  int32_t y = -1;
  std::string icon;
};

// The manager of the run is kept by the program's owner.
class CTownInfoMgr {
 public:
  static constexpr const char* kDataFile = "System\\Towninfo.lub";

  CTownInfoMgr() = default;
  virtual ~CTownInfoMgr() = default;
  CTownInfoMgr(const CTownInfoMgr&) = delete;
  CTownInfoMgr& operator=(const CTownInfoMgr&) = delete;
  bool IsReady() const { return ready_ != 0; }
  bool Load();
  bool Init() { return Load(); }
  // False (nothing added) for a kind outside 0 to 9, which has no icon.
  bool AddTownInfo(std::string_view map, std::string_view name, int32_t x, int32_t y, int32_t kind);
  TOWN_INFO GetTownInfo(std::string_view map, int index) const;

 private:
  std::map<std::string, std::vector<TOWN_INFO>, std::less<>> marks_;
  uint8_t ready_ = 1;
};

#pragma once
// What the private airship window asks of the game: the private airship
// table (maps a flight may start from and end on, the two items a flight
// costs, the free pass), item names, the navigation's selected entry, the
// player's map and state, the pass status and the two requests.
#include <cstdint>
#include <string>
#include <vector>

struct PrivateAirshipPass {
  int32_t itemId = 0;
  int32_t count = 0;
  int32_t seconds = 0;
};

class PrivateAirshipData {
 public:
  virtual ~PrivateAirshipData() = default;
  // The table: need items in id order, the pass, start and end maps (".gat" names).
  virtual std::vector<int32_t> NeedItems() = 0;
  virtual PrivateAirshipPass Pass() = 0;
  virtual bool IsStartableMap(const std::string& gatName) = 0;
  virtual bool IsEndableMap(const std::string& gatName) = 0;
  // The item description's first name (empty when none).
  virtual std::string ItemName(int32_t itemId) = 0;
  // The navigation's selected entry: its kind and its map's name.
  virtual int SelectedKind() = 0;
  virtual std::string SelectedMapName() = 0;
  // The game mode's map name ("prontera.rsw").
  virtual std::string CurrentMapName() = 0;
  virtual bool PlayerDead() = 0;
  // The private airship pass (status 1140) and its time left as "h:m:s".
  virtual bool HasPassStatus() = 0;
  virtual std::string PassTimeText() = 0;
  // 0x0A49 (a flight to a ".gat" map paid with an item) and 0x0B23 (obtain the pass).
  virtual void SendMove(const std::string& gatName, int32_t itemId) = 0;
  virtual void SendPassRequest(int32_t itemId) = 0;
};

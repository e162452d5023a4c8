#pragma once
// What the status windows (status, parameter strip, basic information,
// experience bar, menu bar, player gauge, minimap) read of the game beyond the
// client state the window context gives them. The composition root hands one
// to the window classes when it registers them; tests hand in their own.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/WindowContext.h"

namespace ui {

// A mark of the town-information table on the minimap.
struct TownMark {
  int kind = 0;  // 8: a warp
  std::string name;
  int x = 0, y = 0;  // cell
  std::string icon;  // empty ends the table
};

// An NPC quest mark on the minimap: its two icon numbers and its cell.
struct QuestMarkIcon {
  int first = 0, second = 0;
  int x = 0, y = 0;
};

// The player's head for the minimap marker: its action, sprite and palette
// files (an empty palette: the sprite's own colours).
struct PlayerHeadArt {
  std::string action, sprite, palette;
};

// The two values of an item description and its location mask.
struct ItemParams {
  bool twoValues = false;
  int32_t attack = 0, defence = 0;
  uint32_t location = 0;  // the description's location mask
};

// An item worn in one of the equipment slots 0-7.
struct WornItem {
  std::string itemId;           // decimal
  uint32_t equipLocation = 0;   // where the item can be worn
};

class StatusWindowData : public WindowPort {
 public:
  // The name of a job for the player's sex.
  virtual std::string JobName(int32_t job) = 0;
  // The highest base and job level of the displayed job.
  virtual int32_t MaxBaseLevel() = 0;
  virtual int32_t MaxJobLevel() = 0;
  // The player's actor lies dead (state 3).
  virtual bool PlayerDead() = 0;
  // The player's guild: its id (0 without one) and name.
  virtual int32_t GuildId() = 0;
  virtual std::string GuildName() = 0;
  // The hot-key text of a window id (the scripts' GetBeHaviorOfWindow).
  virtual std::string WindowKeyText(int windowId) = 0;
  // The current map: its size in cells, its file name without extension, its
  // display name and the player's cell.
  virtual int MapWidth() = 0;
  virtual int MapHeight() = 0;
  virtual std::string MapName() = 0;
  virtual std::string MapDisplayName() = 0;
  virtual void PlayerCell(int* x, int* y) = 0;
  // The folder the memo files live in ("Memo" of the working folder).
  virtual std::string MemoFolder() = 0;
  // The town-information entries of a map (facilities, warps).
  virtual std::vector<TownMark> TownMarks(const std::string& mapName) = 0;
  // The quest-NPC marks the game mode keeps for the map (those of a second
  // icon number 0 left out).
  virtual std::vector<QuestMarkIcon> QuestMarks() = 0;
  // The values of an item's description (the parameter strip) and the items
  // worn in slots 0-7.
  virtual ItemParams ItemDescription(const std::string& itemId) = 0;
  virtual std::vector<WornItem> WornItems() = 0;
  // The menu bar's open flag (the client state's).
  virtual bool MenuBarOpen() = 0;
  virtual void SetMenuBarOpen(bool open) = 0;
  // The player's head for the minimap marker (empty names: none).
  virtual PlayerHeadArt PlayerHead() = 0;

 private:
};

}  // namespace ui

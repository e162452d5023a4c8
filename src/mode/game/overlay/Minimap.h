#pragma once
// The minimap box in the upper right corner of the play screen: a zoomed
// window onto the map's minimap image following the player, with marks for
// the player, party and guild members, quest NPCs, the searched shop, the
// boss, compass marks and the temporary map marks. Marks outside the visible
// window are dropped, or pinned to the box edge with an arrow of that side.
// The same pass tells the minimap window (273) and the zoom window (14) where
// the player, the boss, the members and the town marks are.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "mode/game/overlay/PlayOverlaysPorts.h"

struct MinimapMemberMark {
  int32_t x = 0, y = 0;
  uint32_t colour = 0;  // ARGB
};

struct CompassMark {
  int32_t x = 0, y = 0;
  int32_t permanent = 0;
  uint32_t colour = 0;  // ARGB
  uint32_t created = 0;  // ms
};

struct QuestNpcMark {
  uint32_t npcId = 0;
  int16_t x = 0, y = 0;
  int16_t effect = 0;
  int16_t icon = 0;  // 0: no icon
};

// The visible part of the minimap image, 0..1 on both axes.
struct MinimapWindow {
  float uMin = 0.0f, vMin = 0.0f, uMax = 1.0f, vMax = 1.0f;
};

// Where a mark lands in the box; drawn false when it is left out.
struct MinimapPlacement {
  bool drawn = false;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  // 0 inside; pinned to the 1 left, 2 right, 3 top, 4 bottom edge (the
  // horizontal side wins).
  int side = 0;
  float x = 0.0f, y = 0.0f;  // the centre
};

// The box: 128 x 128 pixels, 16 from the top and the right of the screen.
struct MinimapBox {
  int32_t left, top, right, bottom;
  static MinimapBox ForScreen(int width) { return {width - 144, 16, width - 16, 144}; }
};

// The texture window around the player's cell on a map of wc x hc cells at a
// zoom (1..4): 1 / zoom wide, shifted to stay inside 0..1.
MinimapWindow MinimapTextureWindow(int cellX, int cellY, int wc, int hc, float zoom);

// Places a mark of half size s at a cell (see MinimapMarks::DrawMark).
MinimapPlacement PlaceMinimapMark(const MinimapBox& box, const MinimapWindow& window, int wc, int hc, int cellX,
                                  int cellY, int s, int kind, bool clamp);

// The icon number of a party mark's colour (16 for colours not in the table).
int GetPartyMarkIconIndex(uint32_t colour);

// What one pass of the minimap reads besides the marks.
struct MinimapFrame {
  int screenWidth = 0;
  int mapWidth = 0, mapHeight = 0;  // cells; 0: no map
  int playerX = -1, playerY = -1;   // the player's cell
  float playerAngle = 0.0f;         // degrees
  std::string imageName;            // the minimap image
  std::string mapName;              // the ".rsw" name
  uint32_t now = 0;                 // ms
};

// The marks of the game mode, emptied on map entry (the guild marks stay
// until the server sends new ones), and the drawing of the box.
class MinimapMarks {
 public:
  static constexpr uint32_t kGuildMarkColour = 0xFFFFA6D2;
  static constexpr uint32_t kCompassLifeMs = 15000;
  // The NPCs a map's quest marks can name (a bound on what a server makes
  // the client keep).
  static constexpr size_t kMaxQuestNpcs = 4096;

  // Messages 63-65 (party: the colour is the member's mark colour) and
  // 170-172 (guild).
  void SetPartyMark(uint32_t accountId, int32_t x, int32_t y, uint32_t colour) { party[accountId] = {x, y, colour}; }
  void ClearPartyMarks() { party.clear(); }
  void SetGuildMark(uint32_t accountId, int32_t x, int32_t y) { guild[accountId] = {x, y, kGuildMarkColour}; }
  void RemoveCompassMark(uint32_t id) { compass.erase(id); }
  void ShowBoss(int32_t x, int32_t y) {
    bossX = x, bossY = y;
    bossShown = 1;
  }
  // 0x0446: the NPC's quest mark made or replaced; the list stays in NPC id
  // order. False when a new NPC finds the list full (the mark is dropped).
  bool SetQuestNpc(const QuestNpcMark& mark);
  // Map entry: party, compass and quest marks go; the boss mark is reset.
  void ResetForMap();

  // The whole box: nothing when window 14 does not exist or there is no map.
  void Draw(const MinimapFrame& frame, OverlayCanvas& canvas, OverlayWindows& windows, OverlayFacts& facts);

  std::map<uint32_t, MinimapMemberMark> party;
  std::map<uint32_t, MinimapMemberMark> guild;
  std::map<uint32_t, CompassMark> compass;
  std::vector<QuestNpcMark> questNpcs;
  int32_t bossX = -1, bossY = -1;
  uint8_t bossShown = 0;
  // The player's cell last told to window 273.
  int32_t toldX = -1, toldY = -1;

 private:
  struct Pass;
  void DrawMark(Pass& pass, int cellX, int cellY, int s, std::string image, int kind, uint32_t colour, bool clamp);
  void DrawClassic(Pass& pass);
  void DrawNewInterface(Pass& pass);
  void DrawMemberMarksClassic(Pass& pass);
  void DrawCompassMarks(Pass& pass);
  void DrawMapMarks(Pass& pass);
  void DrawTownMarks(Pass& pass, int limit);
};

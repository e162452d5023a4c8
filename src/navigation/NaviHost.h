#pragma once
// What the navigation manager asks of the running client: the map and the
// player's cell, cell paths on the current and the target map, message texts,
// chat lines and boxes, the navigation and world map windows, packets to the
// map server and the replay recorder. Each call has a quiet default so that a
// host fills only what it has.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One layer of an NPC drawn as a character figure: its act and spr names,
// whether it is the body (whose first motion places the figure), whether it
// sits at the body's first anchor point (head and headgears) and the palette
// file it is drawn with (empty: the sprite's own colours).
struct NaviFigureLayer {
  std::string act, spr;
  bool body = false;
  bool anchored = false;
  std::string palette;
};

// One step of a cell path: the cell and the direction it was entered by.
struct NaviStep {
  int32_t x = 0;
  int32_t y = 0;
  int32_t dir = 0;
};

// What the navigation windows are told.
enum class NaviWindowCall {
  kMake,           // make the navigation window (created when missing)
  kDelete,         // delete the navigation window (nothing when there is none)
  kRelayout,       // lay itself out again
  kSearchPage,     // show the search page (new results)
  kFullView,       // its full view, shown (as its maximise control does)
  kRedraw,         // redraw the route display
  kFillResults,    // refill the result list
  kBringToTop,
};

class NaviHost {
 public:
  virtual ~NaviHost() = default;

  // --- the running game ---
  virtual bool HasGameMode() = 0;
  virtual std::string CurrentMapName() = 0;
  // The resource-name table's name for a map name (the name itself when none).
  virtual std::string MapFileName(const std::string& name) = 0;
  virtual bool PlayerCell(int32_t& x, int32_t& y) = 0;

  // --- cell paths ---
  // The path finder takes the current world's cells (false without a world).
  virtual bool BindCurrentMapCells() = 0;
  // The path finder takes the cells of a map file (name with ".gat").
  virtual bool LoadMapCells(const std::string& fileName) = 0;
  virtual bool IsWalkable(int32_t x, int32_t y) = 0;
  // A path from one cell to another on the cells taken last.
  virtual bool FindPath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, std::vector<NaviStep>& steps) = 0;

  // --- texts and output ---
  // The message table's text (empty: the manager's own text is used).
  virtual std::string Msg(int number) = 0;
  virtual void ChatLine(const std::string& text, uint32_t colour) = 0;
  virtual void MessageBox(const std::string& text) = 0;
  // A system box (not a window of the game) of the data load, with its caption.
  virtual void LoadFailureBox(const std::string& text, const std::string& caption) = 0;
  virtual void SendPacket(const std::vector<uint8_t>& packet) = 0;
  // Whether the status icon is on the player (the private airship pass).
  virtual bool HasStatusIcon(int icon) = 0;
  // The job-name table's name of a job (the stem of its sprite files).
  virtual std::string JobName(int32_t job) = 0;
  // Whether a resource file (a sprite or an act) exists.
  virtual bool ResourceExists(const std::string& name) = 0;

  // --- windows ---
  virtual bool NavigationWindowExists() = 0;
  virtual void NavigationWindow(NaviWindowCall call) = 0;
  // The world map, when open, marks the selected, result and route maps.
  virtual void MarkWorldMap(bool selected, bool results, bool route) = 0;
  // The world map, when open, lays out its own search row and undock button
  // again: it shows them, and hides the navigation window (the window-hidden
  // flag), while the navigation window is in its compact view (docked into
  // the map) or absent.
  virtual void DockIntoWorldMap() = 0;
  // The layers of an NPC's figure from its nine appearance values (job, sex,
  // body palette, head, hair palette, headgears 1-3, garment) in drawing order:
  // garment, body (in its body palette), head (in its hair palette),
  // headgears. A job that is no player job has one layer, the body, from the
  // job's own NPC or monster sprite. Empty when the names cannot be built
  // (job 0 among them: the window then shows the NPC's own sprite).
  virtual std::vector<NaviFigureLayer> NpcFigureLayers(const std::array<int32_t, 9>& appearance) = 0;

  // --- replay ---
  virtual bool Recording() = 0;
  virtual void RecordEvent(const std::vector<uint8_t>& packet) = 0;
};

#pragma once
// The world map (window 140): one world of the world-view data over the whole
// screen, with its field regions and dungeons, the navigation's route, search
// results and target, the party's places, the hover popup with the map's
// minimap picture, the move-map service arrows and the airship routes. A
// click on a field map asks the navigation for a route to it; a click on a
// dungeon lists its floors (window 26), and a floor chosen there is searched.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowParts.h"
#include "ui/worldmap/WorldMapPorts.h"
#include "ui/worldmap/WorldMapRoutes.h"

class UIBitmapButton;
class UICheckBox;
class UIComboBoxDefWnd;
class UIEditCtrl;
class WindowRegistry;

class UIQyMapWnd : public UIFrameWnd, public WindowDrawParts {
 public:
  static constexpr int kWindowId = 140;
  static constexpr int kFloorListWindow = 26;
  // Controls.
  static constexpr int kCloseButton = 196, kMonsterBox = 187, kSearchButton = 316, kUndockButton = 195;

  explicit UIQyMapWnd(worldmap::WorldMapFacts& facts);
  ~UIQyMapWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override { (void)x, (void)y; }
  void OnMouseMove(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void DrawBeforeScreen() override { RenderWorld(); }

  // The per-frame screen drawing under the window's surface.
  void RenderWorld();
  // The same onto any canvas with the frame's elapsed seconds (tests, scenes).
  void RenderWorldTo(worldmap::WorldMapCanvas& canvas, float dt);
  void LayoutSearchRow();
  void ClearPartyList();
  void BuildPartyList();
  void RefreshSearchResults();
  void RefreshRoute();
  void RefreshNaviTarget();

  // --- what tests and scenes look at ---
  const std::vector<state::WorldViewSpot>& PartySpots() const { return party_; }
  // The world-view data the window shows, with its navigation marks.
  const state::WorldViewData& Data() const { return facts_.Data(); }
  const state::WorldViewSpot* Hover() const { return hover_.get(); }
  const std::vector<std::string>& FloorTexts() const { return floors_; }
  bool MonsterDisplay() const { return monsters_; }
  UICheckBox* MonsterBox() const { return monsterBox_; }
  const worldmap::AirshipRoute& Route(int kind) const { return kind == 1 ? routes_[0] : routes_[1]; }
  const worldmap::ServiceMapDisplay& ServiceMaps() const { return service_; }
  UIEditCtrl* SearchEdit() const { return edit_; }
  UIComboBoxDefWnd* WorldSelector() const { return selector_; }
  // Where the move-map service's sprite stood in the last frame (left, top,
  // right, bottom; all 0 when it was not drawn): the surface keeps it clear.
  std::array<int, 4> ServiceNpcRect() const { return {npcRect_.left, npcRect_.top, npcRect_.right, npcRect_.bottom}; }

 private:
  class ScreenCanvas;
  struct Rect4 {
    int left = 0, top = 0, right = 0, bottom = 0;
  };

  void UpdateHover(int x, int y);
  void DrawStopLabel(const worldmap::Stop& stop);
  void DrawServiceNpc(float x, float y);
  // The player's head sprite centred on (cx, cy); false when it cannot be drawn.
  bool DrawPlayerHead(int cx, int cy);
  bool LocateSpot(state::WorldViewSpot& spot);
  void SearchMap(const std::string& fileName);
  void OpenFloorList(int x, int y);
  void ChooseFloor(intptr_t index);
  void Command(int control);
  void ApplyRouteLooks();
  void DrawDungeonNames();
  void DrawMapLabels();
  void DrawPartyNames();
  void DrawHoverPopup();
  void RenderRoute(worldmap::WorldMapCanvas& canvas);
  void RenderPartyFaces(worldmap::WorldMapCanvas& canvas);
  void RenderDungeonMarkers(worldmap::WorldMapCanvas& canvas);
  int CentredX(const std::string& text, int size, bool bold, int left, int right) const;
  std::string SearchIcon(int category) const;

  worldmap::WorldMapFacts& facts_;
  std::vector<state::WorldViewSpot> party_;
  int hoveredParty_ = -1;
  std::unique_ptr<state::WorldViewSpot> hover_;
  std::unique_ptr<Rect4> namesBox_;  // x, y, width, height
  std::unique_ptr<Rect4> popup_;
  std::string minimapTexture_;
  bool monsters_ = false;
  uint32_t clock_ = 0;
  bool firstFrame_ = true;
  worldmap::ServiceMapDisplay service_;
  worldmap::AirshipRoute routes_[2]{worldmap::AirshipRoute(1), worldmap::AirshipRoute(0)};
  int lastX_ = 0, lastY_ = 0;
  UIComboBoxDefWnd* selector_ = nullptr;
  UICheckBox* monsterBox_ = nullptr;
  UIBitmapButton* searchButton_ = nullptr;
  UIBitmapButton* undockButton_ = nullptr;
  UIEditCtrl* edit_ = nullptr;
  std::vector<std::string> floors_;
  // The dungeon the floor list belongs to: its world and group index. A
  // choice that arrives after the world changed is ignored.
  int floorWorld_ = -1;
  int floorGroup_ = 0;
  Rect4 npcRect_;
};

// Registers the world map's window class with the facts its windows read.
void RegisterWorldMapWindows(WindowRegistry& registry, worldmap::WorldMapFacts* facts,
                             worldmap::MinimapZoomFacts* minimap);

#pragma once
// The navigation service in the running client: it owns the navigation
// manager, answers its questions from the game mode, the world's cells and
// the window manager, takes the server's requests and follows the player's
// map and cell to guide him leg by leg.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/map/ClientMapAccess.h"
#include "mode/handlers/navigation/NavigationPort.h"
#include "navigation/NavigationRequests.h"

class CPathFinder;
class CTexture;
struct C3dMatrix;
class ClientMapHandlers;
class ClientObjects;
struct RunRecord;
struct MapRecord;

class ClientNavigation : public NavigationPort, public NaviHost, public NavigationRequests {
 public:
  explicit ClientNavigation(ClientMapAccess& access);
  ~ClientNavigation() override;

  // --- the server's requests ---
  void StartNavigation(const NavigationRequest& r) override;
  void ClearAirshipMode() override { mgr_.airshipMode = 0; }
  void FollowPlayer() override;
  // Every map arrival (a move on the same map too): a running guidance goes
  // on over the map entered, and the frames' watch of the map name takes it
  // as seen.
  void ResumeAfterMapChange();

  // --- what other features ask ---
  bool NavigateTo(const std::string& mapName, int x, int y) override;
  bool StartNavigation(const NaviRequest& request) override { return mgr_.StartNavigation(request); }
  bool ShowMapLink(const std::string& mapName, int x, int y) override { return mgr_.ShowMapLink(mapName, x, y); }
  CNaviMgr& Manager() override { return mgr_; }

  // --- the manager's questions ---
  bool HasGameMode() override;
  std::string CurrentMapName() override;
  std::string MapFileName(const std::string& name) override { return NaviMapStem(name); }
  bool PlayerCell(int32_t& x, int32_t& y) override;
  bool BindCurrentMapCells() override;
  bool LoadMapCells(const std::string& fileName) override;
  bool IsWalkable(int32_t x, int32_t y) override;
  bool FindPath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, std::vector<NaviStep>& steps) override;
  void ChatLine(const std::string& text, uint32_t colour) override;
  void MessageBox(const std::string& text) override;
  void LoadFailureBox(const std::string& text, const std::string& caption) override;
  void SendPacket(const std::vector<uint8_t>& packet) override;
  // The player's status icons (the private airship pass among them).
  bool HasStatusIcon(int icon) override;
  // The job table's names and the resource files (the selected NPC's sprite).
  std::string JobName(int32_t job) override;
  bool ResourceExists(const std::string& name) override;
  bool NavigationWindowExists() override;
  void NavigationWindow(NaviWindowCall call) override;
  // The open world map (window 140) rebuilds the marks asked for from the manager.
  void MarkWorldMap(bool selected, bool results, bool route) override;
  void DockIntoWorldMap() override;
  std::vector<NaviFigureLayer> NpcFigureLayers(const std::array<int32_t, 9>& appearance) override;

  // The packets go out through the function the root sets (the connection).
  std::function<void(const std::vector<uint8_t>&)> send;

  // Draws the route marks of this frame on the running world's ground with
  // the textures the function gives (and finds a new path for a player who strayed).
  void DrawRouteMarks(const C3dMatrix& view, const std::function<CTexture*(const char*)>& texture);

 private:
  ClientMapAccess& a_;
  CNaviMgr mgr_;
  std::unique_ptr<CPathFinder> finder_;
  std::string lastMap_;
 public:
  // The client state's message table (a number it lacks: the manager's own text).
  std::string Msg(int number) override;
  // The replay being recorded takes the navigation requests (910) and map
  // links (912) with no time stamps.
  void RecordEvent(const std::vector<uint8_t>& packet) override;
  bool Recording() override;
};

// Registers the feature's handler adapter (its row in ClientFeatures).
void RegisterNavigation(ClientMapHandlers& map);
// Sends the service's packets through the connection and ends its guidance
// at the server's restart answer (its root row). The chat commands take the
// service at construction; the start-up's navigation scripts, the windows'
// mode port and the world's route marks find it among the map handlers.
void RegisterNavigationService(RunRecord& run, MapRecord& map);

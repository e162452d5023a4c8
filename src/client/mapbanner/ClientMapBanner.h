#pragma once
// The map name banner in the running client: it reads the current map's
// display name from the client state while the game mode runs, and the game
// mode's map entry refreshes it (shown while the "NewUI_Dakk" option is on).
// The map entry also shows the map's title card (while the "bShowMapName"
// option is on), which the game mode's frame draws until it has faded.
#include <memory>
#include <string>

#include "client/windows/ClientWindowFamilies.h"
#include "contents/mapinfo/MapTitleCard.h"
#include "ui/mapbanner/UIMapNameWnd.h"

class CClientState;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;
struct ModesRecord;

class ClientMapBanner : public ClientWindowFamilyFacts, public ui::MapNameFacts {
 public:
  ClientMapBanner(RunRecord& run, ServicesRecord& services, WindowsRecord& windows);
  bool GameRunning() override;
  std::string CurrentMapName() override;
  // The map entry's step: the banner made when missing, refreshed and shown
  // by the option.
  void ShowAtMapEntry();
  // The title card of the current map, and its drawing of the frame.
  void ShowTitleCard();
  void DrawTitleCard();

 private:
  RunRecord& run_;
  ServicesRecord& services_;
  WindowsRecord& windows_;
  std::unique_ptr<RendererTitleCardScreen> screen_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterMapBannerFamily(RunRecord& run, ServicesRecord& services,
                                                                 WindowsRecord& windows, ModesRecord& modes,
                                                                 WindowRegistry& registry);

#pragma once
// The map name banner in the running client: it reads the current map's
// display name from the client state while the game mode runs, and the game
// mode's map entry refreshes it (shown while the "NewUI_Dakk" option is on).
#include <memory>
#include <string>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/mapbanner/UIMapNameWnd.h"

class CClientState;
class ClientObjects;
class WindowRegistry;

class ClientMapBanner : public ClientWindowFamilyFacts, public ui::MapNameFacts {
 public:
  explicit ClientMapBanner(ClientObjects& root) : root_(root) {}
  bool GameRunning() override;
  std::string CurrentMapName() override;
  // The map entry's step: the banner made when missing, refreshed and shown
  // by the option.
  void ShowAtMapEntry();

 private:
  ClientObjects& root_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterMapBannerFamily(ClientObjects& root, WindowRegistry& registry);

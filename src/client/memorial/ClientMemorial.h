#pragma once
// The memorial dungeon in the running client: the packets keep the client
// state's record; the window manager's shown flag says whether the player
// keeps the window open; the memorial window reads the record.
#include <memory>

#include "client/map/ClientMapAccess.h"
#include "client/windows/ClientWindowFamilies.h"
#include "mode/handlers/memorial/MemorialPort.h"
#include "ui/memorial/UIMemorialDunWnd.h"

class ClientMapHandlers;
class WindowRegistry;
struct ServicesRecord;
struct WindowsRecord;

class ClientMemorial : public MemorialPort {
 public:
  explicit ClientMemorial(ClientMapAccess& access) : a_(access) {}
  int32_t State() override;
  bool WindowShown() override;
  void SetName(std::string_view name) override;
  void SetState(int32_t state) override;
  void SetQueuePosition(int16_t position) override;
  void SetTimes(uint32_t destroyTime, uint32_t enterLimitTime) override;
  void SetEnterLimit(uint32_t enterLimitTime) override;
  void Clear() override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterMemorial(ClientMapHandlers& map);

// The window's view of the record, the party lead and the shown flag.
class ClientMemorialWindow : public ClientWindowFamilyFacts, public ui::MemorialFacts {
 public:
  ClientMemorialWindow(CClientState& state, UIWindowMgr& windows) : state_(state), windows_(windows) {}
  const state::MemorialRecord& Dungeon() override;
  bool PartyLeader() override;
  void SetShown(bool shown) override;

 private:
  CClientState& state_;
  UIWindowMgr& windows_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterMemorialWindowFamily(ServicesRecord& services, WindowsRecord& windows,
                                                                      WindowRegistry& registry);

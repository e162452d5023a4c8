#pragma once
// The session values of the client state, the map-property table the map
// server's property packets fill (the client state's map-property queries
// read it) and the world's map flags.
#include <functional>

#include "client/map/ClientMapAccess.h"
#include "mode/handlers/session/SessionPort.h"
#include "world/ground/MapProperty.h"

class ClientMapHandlers;

class ClientSession : public SessionPort {
 public:
  explicit ClientSession(ClientMapAccess& access);
  // The client state stops reading the map properties kept here.
  ~ClientSession() override;
  uint32_t AccountId() override;
  uint32_t LoginTime() override;
  std::string CharName() override;
  std::string MapName() override;
  void SetMapName(std::string_view name) override;
  void SetArrivalCell(int x, int y) override;
  void SetStartPos(int x, int y, int direction) override;
  void SetServerTimeBase(uint32_t tick) override;
  void SyncServerTime(uint32_t tick) override;
  void AddPingSample(int32_t ms) override;
  void SetBalloonFont(int font) override;
  void SetInstantVar(int number, int64_t value) override;
  void SetLoginStartState(int state) override;
  int LanguageType() override;
  int ServiceType() override;
  int DisplayJob() override;
  void SetMapProperty(int mapKey, int property, bool on) override;
  bool MapProperty(int mapKey, int property) override;
  int MapKey() override;
  void SetMapKey(int key) override;
  int MapFlag1Default() override { return 0; }
  void SetMapFlag(int which, int value) override;
  void SetWorldFlag(int property) override;
  void SetBattleFlag(int which) override;
  // The running game mode's battle input flag.
  void SetBattleInput() override;
  // The world's player takes back the looks of the player's statuses once on
  // its map.
  void RestoreStatusEffects() override;
  void ShowOtherPlayers() override;
  void ClearMapProperties() override { properties_.Clear(); }
  // The client state's store-search values, and what the store search
  // keeps elsewhere (the shops adapter's offers).
  void ResetStoreSearch() override;
  // Hands the airship move to the loading screens (unset: nothing happens).
  void SetAirplaneLoading() override;
  std::function<void()> onAirplaneMove;
  std::function<void()> onStoreSearchReset;
  void ReturnMailAttachments() override;
  // The map-property table as the client state's queries read it.
  const CMapPropertyMgr& MapProperties() const { return properties_; }
  CMapPropertyMgr& MapProperties() { return properties_; }
  // Map flag 1 to 4 of the client state as the map-property packet last set
  // them (flag 2 is the property-16 flag of the game mode's input); 0 for
  // another number.
  int32_t MapFlag(int which) const { return which >= 1 && which <= 4 ? mapFlags_[which - 1] : 0; }

 private:
  ClientMapAccess& a_;
  CMapPropertyMgr properties_;
  // The client state's four map flags (not the world's map-mode flags, which
  // the input reads as the PvP, property-9 and property-19 flags).
  int32_t mapFlags_[4] = {};
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterSession(ClientMapHandlers& map);

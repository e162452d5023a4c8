#pragma once
// The session values of the client state, its map-property table that the
// map server's property packets fill and its map flags, and the world's map
// flags.
#include <functional>

#include "client/map/ClientMapAccess.h"
#include "mode/handlers/session/SessionPort.h"

class ClientMapHandlers;

class ClientSession : public SessionPort {
 public:
  explicit ClientSession(ClientMapAccess& access);
  // The client state stops reading the map properties kept here.
  ~ClientSession() override;
  uint32_t AccountId() override;
  uint32_t LoginTime() override;
  bool ReplayPlaying() override;
  std::string CharName() override;
  std::string MapName() override;
  void SetMapName(std::string_view name) override;
  void SetArrivalCell(int x, int y) override;
  // The world's attribute grid.
  std::pair<int, int> MapCells() override;
  void SetStartPos(int x, int y, int direction) override;
  void SetServerTimeBase(uint32_t tick) override;
  void SyncServerTime(uint32_t tick) override;
  void AddPingSample(int32_t ms) override;
  void SetBalloonFont(int font) override;
  void SetInstantVar(int number, int64_t value) override;
  void SetLoginStartState(int state) override;
  void SetCameraInfo(bool on) override;
  int LanguageType() override;
  int ServiceType() override;
  int DisplayJob() override;
  void SetMapProperty(int mapKey, int property, bool on) override;
  bool MapProperty(int mapKey, int property) override;
  int MapKey() override;
  void SetMapKey(int key) override;
  // Map flag 1 is the minimal-effects option; its default is the player's own
  // setting of it, which the chat commands' switches keep.
  int MapFlag1Default() override;
  void SetMapFlag(int which, int value) override;
  void SetWorldFlag(int property) override;
  void SetBattleFlag(int which) override;
  // The running game mode's battle input flag.
  void SetBattleInput() override;
  // The world's player takes back the looks of the player's statuses once on
  // its map.
  void RestoreStatusEffects() override;
  void ShowOtherPlayers() override;
  void ClearMapProperties() override;
  // The client state's store-search values and the store search's offers.
  void ResetStoreSearch() override;
  // Hands the airship move to the loading screens (unset: nothing happens).
  void SetAirplaneLoading() override;
  std::function<void()> onAirplaneMove;
  // The camera-information switch the map server flipped (the game mode keeps it).
  std::function<void(bool)> onCameraInfo;
  void ReturnMailAttachments() override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterSession(ClientMapHandlers& map);

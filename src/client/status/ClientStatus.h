#pragma once
// The player's status in the client: the status values by kind, the stat
// raise costs, the status parameters, the hit and spell points and the
// overweight threshold of the client state; the raise request's waiting mark,
// the player actor's level and move speed and the job effects of the running
// game mode; the level-up sound; the status window's layout check; the
// player's status icons (the client state's; the icon row and the overlay
// read them there), the refresh of the player's status aura, the pets'
// reactions and the exchange's end at a money change.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/status/StatusPort.h"

class ClientMapHandlers;

class ClientStatus : public StatusPort {
 public:
  explicit ClientStatus(ClientMapAccess& access) : a_(access) {}
  void RemoveFirstStatusIcon(int a, int b, int c) override;
  void SetRaiseCost(int index, int cost) override;
  bool RaisePlayerPoints(bool sp, int32_t amount) override;
  int64_t StatusValue(int kind) override;
  void SetStatusValue(int kind, int64_t value) override;
  void SetStatusParam(int key, int32_t value) override;
  int OverweightThreshold() override;
  void RefreshStatus() override;
  void ClearRaisePending() override;
  void SetPlayerLevel(int32_t level) override;
  void SetPlayerMoveSpeed(int32_t speed) override;
  void PlayLevelUpSound() override;
  bool ReplayPlaying() override;
  uint32_t StatusClockMs() override;
  void RefreshSkillWindows() override;
  void RefreshJobEffects() override;
  void RefreshStatusLayout() override;

  std::optional<std::pair<int, int>> PetReaction(int event) override;
  bool PetTalkDue() override;

  // The player's status icons: the client state's one list for the run.
  StatusIconList& StatusIcons() override;
  void RefreshPlayerAura() override;
  bool EndExchangeOnMoney() override;

  bool HasStatusAction(int32_t status) override;
  void AddStatusSkillDelay(int32_t skill, uint32_t endTime, int32_t total, bool renew) override;
  void SetMailboxCount(int32_t count) override;
  void ShowBossMarker(bool on) override;
  void SetStatus260(bool on) override;
  void SetTimedIconValue(uint32_t time, int32_t value) override;
  void SetEquipWindowValue(int32_t value) override;
  void SetPlayerRidingForm(int32_t form) override;
  void PlayWave(std::string_view name) override;
  bool MinimumEffects() override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterStatus(ClientMapHandlers& map);

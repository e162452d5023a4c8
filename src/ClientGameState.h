#pragma once
// The client state's way to the running game mode in the composed client:
// its messages (the chat parser's status raises, whispers, job changes),
// its world's actors, the status displays and the status-icon list.
#include <functional>

#include "state/StateNotify.h"

class CGameActor;
class CGameMode;
class StatusIconList;
class UIWindowMgr;

class ClientStateGame : public state::StateGame {
 public:
  ClientStateGame(std::function<CGameMode*()> game, std::function<StatusIconList*()> icons,
                  std::function<UIWindowMgr*()> windows)
      : game_(std::move(game)), icons_(std::move(icons)), windows_(std::move(windows)) {}

  bool IsGameModeRunning() override;
  void SendModeMessage(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
  void RefreshStatusDisplays() override;
  bool HasStatusIcon(int iconId) override;
  void AddStatusIcon(int iconId) override;
  void RemoveStatusIcon(int iconId) override;
  bool IsWorldLoaded() override;
  // The actor stays valid until the next call (one adapter is reused).
  state::StateActor* GetActorOrPlayer(uint32_t accountId) override;

 private:
  // An actor of the world as the client state sees it.
  class Actor : public state::StateActor {
   public:
    bool HasEffect(int effectId) override;
    void LaunchEffect(int effectId) override;
    void SendMsg(int message, intptr_t a, intptr_t b) override;
    CGameActor* actor = nullptr;
  };

  std::function<CGameMode*()> game_;
  std::function<StatusIconList*()> icons_;
  std::function<UIWindowMgr*()> windows_;
  Actor actor_;
};

// What the client state's queries read of the game mode, its world and
// windows (state/queries/QueryServices.h): not wired to them yet. It says so
// once and answers as with no game mode.
class StandInStateQueries : public state::QueryServices {
 public:
  bool IsGameModeRunning() override;
  state::QueryActor* GetWorldActor(uint32_t id) override;
  state::QueryActor* GetWorldPlayer() override;
  std::string GetActorName(uint32_t id) override;
  int32_t WorldType19Flag() override;
  int32_t WorldType8Flag() override;
  int32_t GetMapProperty(int32_t mapKey, int32_t property) override;
  std::span<const state::ActiveStatusIcon> ActiveStatusIcons() override;
  void ClearSkillTreeView() override;
  bool SendToWindow(state::QueryWindow window, int message) override;

 private:
  void Say();
  bool said_ = false;
};

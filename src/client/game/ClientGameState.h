#pragma once
// The client state's way to the running game mode in the composed client:
// its messages (the chat parser's status raises, whispers, job changes),
// its world's actors, the status displays and the status-icon list; and what
// the client state's queries read of it and of the windows.
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "client/Later.h"
#include "state/StateNotify.h"
#include "state/queries/QueryServices.h"

class CClientState;
class CGameActor;
class CMapPropertyMgr;
class CWorld;
class CGameMode;
class StatusIconList;
class UIWindowMgr;

class ClientStateGame : public state::StateGame {
 public:
  // The running game mode; the client state (its status-icon list) is made later.
  ClientStateGame(std::function<CGameMode*()> game, const Later<CClientState>& state)
      : game_(std::move(game)), state_(state) {}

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
    void SendMsg(ActorMsg message, intptr_t a, intptr_t b) override;
    CGameActor* actor = nullptr;
  };

  StatusIconList* Icons() const;
  std::function<CGameMode*()> game_;
  const Later<CClientState>& state_;
  Actor actor_;
 public:
  // The status icons are drawn from the client state's list every frame.
  void RedrawStatusIcons() override {}
};

// What the client state's queries read (state/queries/QueryServices.h): the
// running game mode's world, its actors and player, its name cards and its
// status-icon list, the world's map-type flags, the map-property table, the
// skill-tree pages the client state keeps and the window manager's windows.
// The game-mode queries answer as with no game mode unless the mode runner's
// current mode is the game mode. What has no owner yet (window classes not
// built) answers as the default does and says so once.
class ClientStateQueries : public state::QueryServices {
 public:
  // The running game mode (or null); the client state (its status-icon list
  // and map-property table) and the window manager are made later.
  struct Sources {
    std::function<CGameMode*()> game;
    const Later<UIWindowMgr>& windows;
    const Later<CClientState>& state;
  };
  explicit ClientStateQueries(Sources sources) : sources_(std::move(sources)) {}

  bool IsGameModeRunning() override;
  // The actor a query returns is a copy of the world actor's values taken at
  // the call, held by this port: the pointer stays valid as long as the port
  // lives (it never points into the world, so an actor the world deletes
  // later leaves nothing dangling), and holds the values of the latest call
  // of the same query (GetWorldActor and GetWorldPlayer keep one each).
  state::QueryActor* GetWorldActor(uint32_t id) override;
  state::QueryActor* GetWorldPlayer() override;
  std::string GetActorName(uint32_t id) override;
  int32_t WorldType19Flag() override;
  int32_t WorldType8Flag() override;
  int32_t GetMapProperty(int32_t mapKey, int32_t property) override;
  // The entries stay valid until the next call.
  std::span<const state::ActiveStatusIcon> ActiveStatusIcons() override;
  void ClearSkillTreeView() override;
  bool SendToWindow(state::QueryWindow window, WindowMsg message) override;

 private:
  // The values of a world actor as the queries read them.
  class Actor : public state::QueryActorValues {
   public:
    // Takes the actor's values; null without an actor.
    Actor* Take(const CGameActor* actor);
  };
  CWorld* World() const;

  Sources sources_;
  Actor actor_, player_;
  std::vector<state::ActiveStatusIcon> icons_;
};

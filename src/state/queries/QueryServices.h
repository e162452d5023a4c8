#pragma once
// What the client-state queries read of the game mode, its world, its actors
// and windows, the map-property table and the skill bundle. The client state
// is handed an implementation with its other services (StateServices); without
// one every query sees no game mode, no actors, no properties and no open
// windows. Tests hand in fakes.
#include <cstdint>
#include <span>
#include <string>

#include "shell/WindowMsg.h"

namespace state {

// An actor of the world, as far as the queries read it.
class QueryActor {
 public:
  virtual ~QueryActor() = default;
  virtual uint32_t Id() const = 0;
  // The actor's job (the job query with -1).
  virtual int32_t Job() const = 0;
  virtual uint16_t Level() const = 0;
  // 1, 6 and 12 mark NPC-like actors.
  virtual uint8_t Kind() const = 0;
  // The actor id this actor holds in its linked-actor field (0 = none).
  virtual uint32_t LinkedActorId() const = 0;
  // The first value of the actor's state record.
  virtual int32_t StateNumber() const = 0;
  virtual int32_t GuildId() const = 0;
};

// An actor's values kept by value (taken when the actor is asked for, so that
// they never point into the world).
class QueryActorValues : public QueryActor {
 public:
  uint32_t Id() const override { return id; }
  int32_t Job() const override { return job; }
  uint16_t Level() const override { return level; }
  uint8_t Kind() const override { return kind; }
  uint32_t LinkedActorId() const override { return linked; }
  int32_t StateNumber() const override { return stateNumber; }
  int32_t GuildId() const override { return guildId; }

  uint32_t id = 0;
  int32_t job = 0;
  uint16_t level = 0;
  uint8_t kind = 0;
  uint32_t linked = 0;
  int32_t stateNumber = 0;
  int32_t guildId = 0;
};

// One entry of the game mode's active status-icon list.
struct ActiveStatusIcon {
  int32_t statusId = 0;
  uint32_t endTime = 0;   // on the millisecond clock
  int32_t values[3] = {};
};

// Windows that the refresh helpers tell to rebuild (message 23).
enum class QueryWindow {
  NewSkillList,  // UINewSkillListWnd
  ShortCut,      // UIShortCutWnd
  QuickSlot,     // UIQuikSlotWnd (window 159)
  SkillList,     // UISkillListWnd
  MerInfo,       // UIMerInfoWnd
  QydexCompose,  // UIQydexComposeWnd, the mail being written
};

class QueryServices {
 public:
  virtual ~QueryServices() = default;
  // Whether the running mode is the game mode.
  virtual bool IsGameModeRunning() = 0;
  // The actor of that id in the game mode's world (CWorld::GetActor), the
  // world's player actor; null without a game mode, world or actor.
  virtual QueryActor* GetWorldActor(uint32_t /*id*/) = 0;
  virtual QueryActor* GetWorldPlayer() = 0;
  // CGameMode::GetActorName: the name card's name of the actor, "" when unknown.
  virtual std::string GetActorName(uint32_t /*id*/) = 0;
  // The world's flags set by the map-type and map-property packets: the one
  // of map type 19, and the one of map types 8 and 18 / property 9 / type 3.
  virtual int32_t WorldType19Flag() = 0;
  virtual int32_t WorldType8Flag() = 0;
  // CMapPropertyMgr::GetProperty: the value, 0 when absent.
  virtual int32_t GetMapProperty(int32_t /*mapKey*/, int32_t /*property*/) = 0;
  // The game mode's active status-icon list.
  virtual std::span<const ActiveStatusIcon> ActiveStatusIcons() = 0;
  // Clears the skill-tree pages, the tree's page list and the player's tree
  // data of the skill bundle.
  virtual void ClearSkillTreeView() = 0;
  // UIWindow::SendMsg (message, no values) to a window when it exists; false
  // when it does not.
  virtual bool SendToWindow(QueryWindow /*window*/, WindowMsg /*message*/) = 0;
};

}  // namespace state

// The actor of that id in the world; null when no game mode runs.
state::QueryActor* FindWorldActor(state::QueryServices& queries, uint32_t id);

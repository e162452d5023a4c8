#pragma once
// The player's status as the map-server handlers reach it: the status icons
// and their countdowns, the status aura, the stat raise costs, the hit and
// spell points, the status values by kind (stats, derived values, weight,
// experience, levels, money), the status parameters, the raise request's
// waiting mark and the level-up celebration.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "mode/game/overlay/StatusIcons.h"
#include "platform/Clock.h"

class StatusPort {
 public:
  virtual ~StatusPort() = default;
  // The player's status icons and their countdowns.
  virtual StatusIconList& StatusIcons() = 0;
  // Removes the first status icon whose id is one of the three.
  virtual void RemoveFirstStatusIcon(int a, int b, int c) = 0;
  // Tells the player's status aura to refresh.
  virtual void RefreshPlayerAura() = 0;
  // Stat raise costs: 0..5 the basic stats, 6..11 the extended ones.
  virtual void SetRaiseCost(int index, int cost) = 0;
  // Raises the player's hit points (sp false) or spell points; true when the
  // value changed (the status windows are refreshed then).
  virtual bool RaisePlayerPoints(bool sp, int32_t amount) = 0;

  // The stored value of a status kind (the kinds of the status packets:
  // 0 move speed, 1 base experience, 5 hit points, 13-18 the basic stats,
  // 24 weight, 41-54 the derived values, ...; see StatusKind).
  virtual int64_t StatusValue(int kind) = 0;
  virtual void SetStatusValue(int kind, int64_t value) = 0;
  // An entry of the status-parameter map (kinds 219 and up).
  virtual void SetStatusParam(int key, int32_t value) = 0;
  // The overweight threshold (a percentage the server sets).
  virtual int OverweightThreshold() = 0;
  // Tells the basic information window and the game mode's status displays
  // that a status value changed.
  virtual void RefreshStatus() = 0;
  // The open windows that show the player's skills and points rebuild (the
  // skill tree drops a level plan in progress).
  virtual void RefreshSkillWindows() = 0;
  // The game mode's status-raise waiting mark ends (an answer came).
  virtual void ClearRaisePending() = 0;
  // The exchange in progress at a money change: true when one was open (its
  // flag and the player's own offer are cleared then).
  virtual bool EndExchangeOnMoney() = 0;
  // The player actor's level and move speed.
  virtual void SetPlayerLevel(int32_t level) = 0;
  virtual void SetPlayerMoveSpeed(int32_t speed) = 0;
  // "levelup.wav" at the listener (distance 250/40, volume 1.0).
  virtual void PlayLevelUpSound() = 0;
  // Whether a replay is being played back (no notice windows then).
  virtual bool ReplayPlaying() = 0;
  // The clock the status icons' end times are on: the replay's playback
  // clock while a replay plays back, else the system's.
  virtual uint32_t StatusClockMs() = 0;
  // The pet's talk entry and reaction for an event (2 low hit points, 6
  // level-up); nothing without the player's pet in sight.
  virtual std::optional<std::pair<int, int>> PetReaction(int event) = 0;
  // The low-hit-point pet talk: at most once in 5000 ms, half of the time.
  virtual bool PetTalkDue() = 0;
  // The status window checks its saved layout (and places its buttons).
  virtual void RefreshStatusLayout() = 0;
  // The game mode's job effects of the player.
  virtual void RefreshJobEffects() = 0;

  // ---- what status changes keep besides the icons ----
  // Whether a status action is registered for the status (its icon keeps
  // value 1, and a beginning the tables do not name is silent).
  virtual bool HasStatusAction(int32_t status) = 0;
  // A skill delay a status brings (end time on the ms clock): appended, or
  // with renew, the first entry of the skill takes the end time (appended
  // when there is none).
  virtual void AddStatusSkillDelay(int32_t skill, uint32_t endTime, int32_t total, bool renew) = 0;
  // The count the mail inbox shows.
  virtual void SetMailboxCount(int32_t count) = 0;
  // The minimap's boss marker on or off.
  virtual void ShowBossMarker(bool on) = 0;
  virtual void SetStatus260(bool on) = 0;
  // Status 373: the value its icon shows for ten seconds, with the time it came.
  virtual void SetTimedIconValue(uint32_t time, int32_t value) = 0;
  // The equipment window's value (also set by the equipment-view setting).
  virtual void SetEquipWindowValue(int32_t value) = 0;
  // The player's riding form (0 none, 1 or 2) the displayed job reads.
  virtual void SetPlayerRidingForm(int32_t form) = 0;
  // A wave at the listener (distances 250 and 40, volume 1.0).
  virtual void PlayWave(std::string_view name) = 0;
  // The client state's minimum-effect flag.
  virtual bool MinimumEffects() = 0;
};

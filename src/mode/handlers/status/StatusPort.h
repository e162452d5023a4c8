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
#include "mode/router/PortCalls.h"
#include "platform/Clock.h"

class StatusPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The player's status icons and their countdowns (the port's own list
  // when nothing else keeps them).
  virtual StatusIconList& StatusIcons() {
    if (StatusIconList* kept = Ask<StatusIconList*>("status icons")) return *kept;
    return icons_;
  }
  // Removes the first status icon whose id is one of the three.
  virtual void RemoveFirstStatusIcon(int a, int b, int c) {
    RecordLine("remove first status icon", "first status icon of " + std::to_string(a) + "/" + std::to_string(b) +
                                               "/" + std::to_string(c) + " removed");
  }
  // Tells the player's status aura to refresh.
  virtual void RefreshPlayerAura() { RecordLine("refresh player aura", "player aura refreshed"); }
  // Stat raise costs: 0..5 the basic stats, 6..11 the extended ones.
  virtual void SetRaiseCost(int index, int cost) {
    RecordLine("raise cost", "raise cost " + std::to_string(index) + " = " + std::to_string(cost));
  }
  // Raises the player's hit points (sp false) or spell points; true when the
  // value changed (the status windows are refreshed then).
  virtual bool RaisePlayerPoints(bool sp, int32_t amount) {
    const std::optional<int32_t> raised = Ask<std::optional<int32_t>>("raise points", sp, amount);
    if (!raised) return false;
    RecordLine("raise points",
               std::string(sp ? "sp" : "hp") + " raised to " + std::to_string(*raised) + ", status refreshed");
    return true;
  }

  // The stored value of a status kind (the kinds of the status packets:
  // 0 move speed, 1 base experience, 5 hit points, 13-18 the basic stats,
  // 24 weight, 41-54 the derived values, ...; see StatusKind).
  virtual int64_t StatusValue(int kind) { return Ask<int64_t>("status value", kind); }
  virtual void SetStatusValue(int kind, int64_t value) {
    Effect("set status value", kind, value);
    RecordLine("set status value", "status " + std::to_string(kind) + " = " + std::to_string(value));
  }
  // An entry of the status-parameter map (kinds 219 and up).
  virtual void SetStatusParam(int key, int32_t value) {
    RecordLine("status param", "status param " + std::to_string(key) + " = " + std::to_string(value));
  }
  // The overweight threshold (a percentage the server sets).
  virtual int OverweightThreshold() { return AskOr<int>(50, "overweight threshold"); }
  // Tells the basic information window and the game mode's status displays
  // that a status value changed.
  virtual void RefreshStatus() { RecordLine("refresh status", "status refreshed"); }
  virtual void RefreshSkillWindows() { RecordLine("refresh skill windows", "skill windows refreshed"); }
  // The game mode's status-raise waiting mark ends (an answer came).
  virtual void ClearRaisePending() { RecordLine("clear raise pending", "status raise answered"); }
  // The exchange in progress at a money change: true when one was open (its
  // flag and the player's own offer are cleared then).
  virtual bool EndExchangeOnMoney() { return Ask<bool>("end exchange on money"); }
  // The player actor's level and move speed.
  virtual void SetPlayerLevel(int32_t level) {
    RecordLine("player level", "player level " + std::to_string(level));
  }
  virtual void SetPlayerMoveSpeed(int32_t speed) {
    RecordLine("player move speed", "player move speed " + std::to_string(speed));
  }
  // "levelup.wav" at the listener (distance 250/40, volume 1.0).
  virtual void PlayLevelUpSound() { RecordLine("level-up sound", "sound \"levelup.wav\""); }
  // Whether a replay is being played back (no notice windows then).
  virtual bool ReplayPlaying() { return Ask<bool>("replay playing"); }
  // The clock the status icons' end times are on: the replay's playback
  // clock while a replay plays back, else the system's.
  virtual uint32_t StatusClockMs() { return platform::GetTickMs(); }
  // The pet's talk entry and reaction for an event (2 low hit points, 6
  // level-up); nothing without the player's pet in sight.
  virtual std::optional<std::pair<int, int>> PetReaction(int event) {
    return Ask<std::optional<std::pair<int, int>>>("pet reaction", event);
  }
  // The low-hit-point pet talk: at most once in 5000 ms, half of the time.
  virtual bool PetTalkDue() { return Ask<bool>("pet talk due"); }
  // The status window checks its saved layout (and places its buttons).
  virtual void RefreshStatusLayout() { RecordLine("status layout", "status window layout checked"); }
  // The game mode's job effects of the player.
  virtual void RefreshJobEffects() { RecordLine("refresh job effects", "player job effects refreshed"); }

  // ---- what status changes keep besides the icons ----
  // Whether a status action is registered for the status (its icon keeps
  // value 1, and a beginning the tables do not name is silent).
  virtual bool HasStatusAction(int32_t status) { return AskOr<bool>(false, "status action", status); }
  // A skill delay a status brings (end time on the ms clock): appended, or
  // with renew, the first entry of the skill takes the end time (appended
  // when there is none).
  virtual void AddStatusSkillDelay(int32_t skill, uint32_t endTime, int32_t total, bool renew) {
    Record("status skill delay", skill, journal::Field("end", endTime), journal::Field("total", total),
           journal::Word{renew ? "renewed" : "appended"});
  }
  // The count the mail inbox shows.
  virtual void SetMailboxCount(int32_t count) { Record("mailbox count", count); }
  // The minimap's boss marker on or off.
  virtual void ShowBossMarker(bool on) { Record("boss marker", on); }
  virtual void SetStatus260(bool on) { Record("status 260", on); }
  // Status 373: the value its icon shows for ten seconds, with the time it came.
  virtual void SetTimedIconValue(uint32_t time, int32_t value) { Record("status 373", time, value); }
  // The equipment window's value (also set by the equipment-view setting).
  virtual void SetEquipWindowValue(int32_t value) { Record("equipment window value", value); }
  // The player's riding form (0 none, 1 or 2) the displayed job reads.
  virtual void SetPlayerRidingForm(int32_t form) { Record("player riding form", form); }
  // A wave at the listener (distances 250 and 40, volume 1.0).
  virtual void PlayWave(std::string_view name) { Record("status wave", name); }
  // The client state's minimum-effect flag.
  virtual bool MinimumEffects() { return Ask<bool>("minimum effects"); }

 private:
  StatusIconList icons_;
};

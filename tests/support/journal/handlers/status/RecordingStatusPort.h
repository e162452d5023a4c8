/*
 * Journals changes to the player's status and answers questions about it. Setters write a line and
 * keep nothing in this class; its only state is a fallback icon list, which callers receive by
 * reference and may change directly. RaisePlayerPoints is the one action that first asks the facts
 * whether it takes place. The clock is read from the platform layer rather than from the facts.
 */
#pragma once
// StatusPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/status/StatusPort.h"

class RecordingStatusPort : public StatusPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The list the facts keep, else the port's own.
  StatusIconList& StatusIcons() override {
    // A null pointer selects the member list. Both paths return a reference to a list that
    // outlives the call, so icons a caller adds are still there the next time it asks, and this
    // method writes no line about them.
    if (StatusIconList* kept = Ask<StatusIconList*>("status icons")) return *kept;
    return icons_;
  }
  // Writes the request only. The list returned by StatusIcons is not touched here, so the icon
  // stays in it.
  void RemoveFirstStatusIcon(int a, int b, int c) override {
    RecordLine("remove first status icon", "first status icon of " + std::to_string(a) + "/" + std::to_string(b) + "/" +
                                               std::to_string(c) + " removed");
  }
  void RefreshPlayerAura() override { RecordLine("refresh player aura", "player aura refreshed"); }
  void SetRaiseCost(int index, int cost) override {
    RecordLine("raise cost", "raise cost " + std::to_string(index) + " = " + std::to_string(cost));
  }
  bool RaisePlayerPoints(bool sp, int32_t amount) override {
    // An empty answer means that nothing was raised: the method returns false and writes no line.
    // Otherwise the answer is the resulting value, not the amount added: sp=true with amount 20
    // and an answer of 120 gives "sp raised to 120, status refreshed".
    const std::optional<int32_t> raised = Ask<std::optional<int32_t>>("raise points", sp, amount);
    if (!raised) return false;
    RecordLine("raise points",
               std::string(sp ? "sp" : "hp") + " raised to " + std::to_string(*raised) + ", status refreshed");
    return true;
  }
  int64_t StatusValue(int kind) override { return Ask<int64_t>("status value", kind); }
  void SetStatusValue(int kind, int64_t value) override {
    // Effect receives the kind and value as numbers before the readable line is written.
    // SetStatusParam, in contrast, writes only its line.
    Effect("set status value", kind, value);
    RecordLine("set status value", "status " + std::to_string(kind) + " = " + std::to_string(value));
  }
  void SetStatusParam(int key, int32_t value) override {
    RecordLine("status param", "status param " + std::to_string(key) + " = " + std::to_string(value));
  }
  // Uses 50 unless the facts say otherwise, so tests that do not care about weight need no fact
  // for it.
  int OverweightThreshold() override { return AskOr<int>(50, "overweight threshold"); }
  void RefreshStatus() override { RecordLine("refresh status", "status refreshed"); }
  void RefreshSkillWindows() override { RecordLine("refresh skill windows", "skill windows refreshed"); }
  void ClearRaisePending() override { RecordLine("clear raise pending", "status raise answered"); }
  bool EndExchangeOnMoney() override { return Ask<bool>("end exchange on money"); }
  void SetPlayerLevel(int32_t level) override { RecordLine("player level", "player level " + std::to_string(level)); }
  void SetPlayerMoveSpeed(int32_t speed) override {
    RecordLine("player move speed", "player move speed " + std::to_string(speed));
  }
  void PlayLevelUpSound() override { RecordLine("level-up sound", "sound \"levelup.wav\""); }
  bool ReplayPlaying() override { return Ask<bool>("replay playing"); }
  // Reads the platform's tick count, so a time computed from it follows that clock and cannot be
  // set through a fact.
  uint32_t StatusClockMs() override { return platform::GetTickMs(); }
  std::optional<std::pair<int, int>> PetReaction(int event) override {
    return Ask<std::optional<std::pair<int, int>>>("pet reaction", event);
  }
  bool PetTalkDue() override { return Ask<bool>("pet talk due"); }
  void RefreshStatusLayout() override { RecordLine("status layout", "status window layout checked"); }
  void RefreshJobEffects() override { RecordLine("refresh job effects", "player job effects refreshed"); }
  // Defaults to false, so a status has an action of its own only where the facts say so.
  bool HasStatusAction(int32_t status) override { return AskOr<bool>(false, "status action", status); }
  // The end and total are labelled because two bare numbers in a row would be easy to mix up. The
  // last word shows whether an existing delay was renewed or a new one appended.
  void AddStatusSkillDelay(int32_t skill, uint32_t endTime, int32_t total, bool renew) override {
    Record("status skill delay", skill, journal::Field("end", endTime), journal::Field("total", total),
           journal::Word{renew ? "renewed" : "appended"});
  }
  void SetMailboxCount(int32_t count) override { Record("mailbox count", count); }
  void ShowBossMarker(bool on) override { Record("boss marker", on); }
  void SetStatus260(bool on) override { Record("status 260", on); }
  void SetTimedIconValue(uint32_t time, int32_t value) override { Record("status 373", time, value); }
  void SetEquipWindowValue(int32_t value) override { Record("equipment window value", value); }
  void SetPlayerRidingForm(int32_t form) override { Record("player riding form", form); }
  void PlayWave(std::string_view name) override { Record("status wave", name); }
  bool MinimumEffects() override { return Ask<bool>("minimum effects"); }

 private:
  // Used only while the facts supply no list. It lives as long as the port, so its icons carry
  // over from one handler call to the next.
  StatusIconList icons_;
};

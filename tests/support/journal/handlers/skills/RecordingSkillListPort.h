#pragma once
// SkillListPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/skills/SkillListPort.h"

// The journal's text of a skill record: "#id lv=.. base=.. sp=.. range=..
// type=.. up=.." with its identifier name and AP cost when set.
std::string SkillJournalText(const state::SkillEntry& entry);

namespace state {
// The journal's texts of a skill record and of an owner (found by the
// journal's lines through the argument's namespace).
inline void AppendJournal(std::string& line, const SkillEntry& entry) { line += SkillJournalText(entry); }
void AppendJournal(std::string& line, SkillOwner owner);
}  // namespace state

class RecordingSkillListPort : public SkillListPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void ClearCompanionSkills(state::SkillOwner owner) override { Record("skills clear", owner); }
  void PutSkill(state::SkillOwner owner, const state::SkillEntry& entry, bool refresh, bool replaceType) override {
    Record("skill put", owner, entry, journal::Field{"refresh", refresh}, journal::Field{"retype", replaceType});
  }
  void RefreshSkillWindows(state::SkillOwner owner) override { Record("skill windows refreshed", owner); }
  void NoteLevelRaise(const state::SkillEntry& entry) override { Record("skill raise", entry); }
  int32_t SettledListLevel(const state::SkillEntry& entry) override {
    return AskOr<int32_t>(entry.level, "skill settled level", entry);
  }
  void SetPartnerSkillGained() override { RecordLine("skill 336", "skill 336 flag set"); }
  state::SkillEntry CurrentSkill(int32_t skillId) override { return Ask<state::SkillEntry>("skill", skillId); }
  std::string SkillIdName(int32_t skillId) override { return Ask<std::string>("skill id name", skillId); }
  int32_t LevelApAmount(int32_t skillId, int32_t level) override { return Ask<int32_t>("skill ap", skillId, level); }
  void ClearSkillUpdatePending() override { RecordLine("skill update pending", "skill update no longer pending"); }
  void DropPlayerSkill(int32_t skillId) override { Record("skill drop", skillId); }
  void PutItemSkill(const state::SkillEntry& entry) override { Record("item skill", entry); }
  void UseItemSkill(const state::SkillEntry& entry) override { Record("use item skill", entry); }
  void WindowText(int window, WindowMsg message, std::string_view text) override {
    Record("window text", window, MsgNumber(message), text);
  }
};

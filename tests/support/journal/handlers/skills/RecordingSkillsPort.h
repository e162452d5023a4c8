/*
 * Journals target mode, the partner's name and the end of a pending emotion request, and looks up
 * the failure notice setting and skill scales.
 */
#pragma once
// SkillsPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/skills/SkillsPort.h"

class RecordingSkillsPort : public SkillsPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  bool SkillFailureNotices() override { return Ask<bool>("skill failure notices"); }
  void ClearEmotionPending() override { RecordLine("clear emotion pending", "emotion request no longer pending"); }
  void StartTargetMode(int skillId, int level) override {
    RecordLine("target mode", "target mode for skill " + std::to_string(skillId) + " level " + std::to_string(level));
  }
  // Quoting marks where the name starts and ends, so an empty name still shows in the line.
  void SetPartnerName(std::string_view name) override {
    RecordLine("partner name", "partner name " + JournalQuote(name));
  }
  // Skill and level are both part of the question, so each level can have its own scale or none at
  // all.
  std::optional<std::pair<int, int>> SkillScale(int skillId, int level) override {
    return Ask<std::optional<std::pair<int, int>>>("skill scale", skillId, level);
  }
};

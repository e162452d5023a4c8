#pragma once
// QuestPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include <map>

#include "journal/PortCalls.h"
#include "mode/handlers/quests/QuestPort.h"

// The journal's text of a quest record: "quest 7 active=1 end=2020-05-01 10:30 targets=[...]".
std::string QuestJournalText(uint32_t quest, const state::QuestInfo& info);

class RecordingQuestPort : public QuestPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The book the facts keep, else the port's own.
  state::QuestBook& Book() override {
    if (state::QuestBook* kept = Ask<state::QuestBook*>("quest book")) return *kept;
    return book_;
  }
  void LoadQuest(uint32_t quest, const state::QuestInfo& info) override {
    RecordLine("quest loaded", "quest loaded " + QuestJournalText(quest, info));
    Book().Store(quest, info);
  }
  void RefreshQuestWindows() override { RecordLine("quest windows", "quest windows refreshed"); }
  void RedrawQuestProgress() override { RecordLine("quest progress", "quest progress redrawn"); }
  void ShowQuestBalloon(const std::vector<std::string>& lines) override {
    std::string line = "quest balloon";
    for (const std::string& l : lines) line += " " + journal::Quoted(l);
    RecordLine("quest balloon", line);
  }
  std::string MapDisplayName(std::string_view rswName) override {
    return AskOr<std::string>(std::string(rswName), "map display name", rswName);
  }
  std::string TargetJobName(int job) override { return Ask<std::string>("job name", job); }
  // The map's marks are the port's own.
  bool SetQuestMark(const NpcQuestMarkIcon& mark) override {
    RecordLine("set quest mark", "quest mark of " + std::to_string(mark.npcId) + " set: " + MarkText(mark));
    marks_[mark.npcId] = mark;
    return true;
  }
  std::vector<NpcQuestMarkIcon> QuestMarks() override {
    std::vector<NpcQuestMarkIcon> marks;
    for (const auto& [npc, mark] : marks_) marks.push_back(mark);
    return marks;
  }
  void ShowQuestMarks(const std::vector<NpcQuestMarkIcon>& marks) override {
    for (const NpcQuestMarkIcon& m : marks) RecordLine("quest mark", "quest mark " + MarkText(m));
  }

 private:
  static std::string MarkText(const NpcQuestMarkIcon& m) {
    return std::to_string(m.kind) + " colour " + std::to_string(m.colour) + " at (" + std::to_string(m.x) + "," +
           std::to_string(m.y) + ")";
  }
  state::QuestBook book_;
  std::map<uint32_t, NpcQuestMarkIcon> marks_;
};

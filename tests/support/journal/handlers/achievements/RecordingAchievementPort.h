/*
 * Turns achievement calls into labelled journal lines and gives the code under test the answers it
 * asks for. Commands hand a label and their values to Record, while the two questions pass the
 * achievement id through Ask or AskOr. StoreAchievement alone also reports an Effect, so a stored
 * entry is more than a line of text.
 */
#pragma once
// AchievementPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/achievements/AchievementPort.h"

class RecordingAchievementPort : public AchievementPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void SetAchievementSummary(int32_t points, int16_t level, int32_t gaugeValue, int32_t gaugeMax) override {
    Record("achievement summary", journal::Field("points", points), journal::Field("level", level),
           journal::Field("gauge", gaugeValue), journal::Field("max", gaugeMax));
  }
  bool IsAchievementCompleted(int32_t id) override { return Ask<bool>("achievement completed", id); }
  void StoreAchievement(const state::AchievementEntry& entry) override {
    Record("achievement", journal::Field("id", entry.id), journal::Field("completed", entry.completed),
           journal::Field("time", entry.completedTime), journal::Field("reward", entry.rewardReceived));
    // Only a completed value of exactly 1 is passed on as true; a 2 would show as 2 in the line
    // above but give false here.
    Effect("achievement kept", entry.id, entry.completed == 1);
  }
  // The -1 goes along as the answer to fall back on, so a title of 0 stays a real answer.
  int32_t AddAchievementTitle(int32_t id) override { return AskOr<int32_t>(-1, "achievement title", id); }
  void MarkNewTitle(int32_t title) override { Record("new title", title); }
  void ShowAchievementCompleted(int32_t id) override { Record("achievement completed notice", id); }
  void RefreshAchievementWindow(int32_t id) override {
    // Id 0 leaves the id field out, so a refresh without an id differs in the journal from a
    // refresh of, say, id 7.
    if (id == 0) return Record("achievement window refreshed");
    Record("achievement window refreshed", journal::Field("id", id));
  }
  void FollowTrackedAchievement(int32_t id) override { Record("achievement tracking", id); }
  void SetCurrentTitle(int32_t title) override { Record("current title", title); }
};

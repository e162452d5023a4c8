// The achievement group: progress records and summary values, titles granted
// by rewards, the completion notice and the windows' refresh.
#include "mode/handlers/achievements/AchievementHandlers.h"

#include <algorithm>

#include "mode/handlers/achievements/AchievementPort.h"
#include "mode/handlers/achievements/AttendancePort.h"
#include "mode/handlers/achievements/ReputePort.h"
#include "network/PacketReader.h"

namespace {

using Ctx = AchievementContext;

constexpr uint16_t kAchievementList = 0x0A23, kAchievementUpdate = 0x0A24, kRewardResult = 0x0A26,
                   kTitleResult = 0x0A2F;
constexpr size_t kEntrySize = 50;

state::AchievementEntry ReadEntry(PacketReader& in) {
  state::AchievementEntry entry;
  entry.id = in.I32();
  entry.completed = in.U8();
  for (int32_t& value : entry.values) value = in.I32();
  entry.completedTime = in.I32();
  entry.rewardReceived = in.U8();
  return entry;
}

struct Summary {
  int32_t points;
  int16_t level;
  int32_t gaugeValue, gaugeMax;
};

Summary ReadSummary(PacketReader& in) {
  Summary s{};
  s.points = in.I32();
  s.level = static_cast<int16_t>(in.U16());
  s.gaugeValue = in.I32();
  s.gaugeMax = in.I32();
  return s;
}

void Store(Ctx& c, const Summary& s) { c.achievements.SetAchievementSummary(s.points, s.level, s.gaugeValue, s.gaugeMax); }

// 0x0A23: i32 count, the summary, then count entries of 50 bytes. The count
// is bounded by the framed length: only whole entries inside it are read.
void OnAchievementList(PacketReader& in, Ctx& c) {
  const int32_t count = in.I32();
  const Summary summary = ReadSummary(in);
  if (!in.Ok()) return;
  Store(c, summary);
  const size_t fits = in.Remaining() / kEntrySize;
  const size_t n = count <= 0 ? 0 : std::min(static_cast<size_t>(count), fits);
  for (size_t i = 0; i < n; ++i) {
    const state::AchievementEntry entry = ReadEntry(in);
    if (!in.Ok()) break;
    c.achievements.StoreAchievement(entry);
    if (entry.rewardReceived == 1) c.achievements.AddAchievementTitle(entry.id);
  }
  c.achievements.RefreshAchievementWindow();
}

// 0x0A24: the summary, then one entry.
void OnAchievementUpdate(PacketReader& in, Ctx& c) {
  const Summary summary = ReadSummary(in);
  const state::AchievementEntry entry = ReadEntry(in);
  if (!in.Ok()) return;
  if (entry.completed == 1 && !c.achievements.IsAchievementCompleted(entry.id))
    c.achievements.ShowAchievementCompleted(entry.id);
  Store(c, summary);
  c.achievements.StoreAchievement(entry);
  c.achievements.RefreshAchievementWindow(entry.id);
  c.achievements.FollowTrackedAchievement(entry.id);
}

// 0x0A26: u8 result, i32 achievement id; only result 0 counts.
void OnRewardResult(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  const int32_t id = in.I32();
  if (!in.Ok() || result != 0) return;
  c.achievements.RefreshAchievementWindow();
  const int32_t title = c.achievements.AddAchievementTitle(id);
  if (title != -1) c.achievements.MarkNewTitle(title);
}

// 0x0A2F: u8 result, i32 title id; only result 0 counts.
void OnTitleResult(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  const int32_t title = in.I32();
  if (!in.Ok() || result != 0) return;
  c.achievements.SetCurrentTitle(title);
}

constexpr uint16_t kAttendanceResult = 0x0AF0;

// 0x0AF0: u32 result, u32 day.
void OnAttendanceResult(PacketReader& in, AttendanceContext& c) {
  const uint32_t result = in.U32(), day = in.U32();
  if (!in.Ok()) return;
  if (result == 0) c.attendance.AttendanceClaimed(day);
  else if (result == 1) c.attendance.AttendanceRefused();
}

// 0x0B8D: u8 last part, then {u64 repute id, i64 point} entries: only whole
// entries inside the framed length are read.
constexpr uint16_t kReputeList = 0x0B8D, kReputeNotice = 0x0B8E;
constexpr size_t kReputeEntry = 16;

void OnReputeList(PacketReader& in, ReputeContext& c) {
  const uint8_t lastPart = in.U8();
  if (!in.Ok()) return;
  const size_t n = in.Remaining() / kReputeEntry;
  for (size_t i = 0; i < n; ++i) {
    const uint64_t id = in.U64();
    const int64_t point = in.I64();
    if (!in.Ok()) return;
    c.repute.SetReputePoint(id, point);
  }
  c.repute.ReputeListPart(lastPart);
}

// 0x0B8E: u64 group id, u64 repute id.
void OnReputeNotice(PacketReader& in, ReputeContext& c) {
  const uint64_t group = in.U64(), id = in.U64();
  if (!in.Ok()) return;
  c.repute.ShowReputeNotice(group, id);
}

}  // namespace

void RegisterRepute(MapGroupKit& kit) {
  auto& c = kit.store.Make(ReputeContext{kit.ports.Get<ReputePort>()});
  kit.router.Group("reputation", c).On<&OnReputeList>(kReputeList).On<&OnReputeNotice>(kReputeNotice);
}

void RegisterAttendance(MapGroupKit& kit) {
  auto& c = kit.store.Make(AttendanceContext{kit.ports.Get<AttendancePort>()});
  kit.router.Group("attendance", c).On<&OnAttendanceResult>(kAttendanceResult);
}

void RegisterAchievements(MapGroupKit& kit) {
  auto& c = kit.store.Make(AchievementContext{kit.ports.Get<AchievementPort>()});
  kit.router.Group("achievements", c)
      .On<&OnAchievementList>(kAchievementList)
      .On<&OnAchievementUpdate>(kAchievementUpdate)
      .On<&OnRewardResult>(kRewardResult)
      .On<&OnTitleResult>(kTitleResult);
}

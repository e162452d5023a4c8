#include "mode/handlers/quests/QuestsHandlers.h"

#include <algorithm>

#include "mode/game/overlay/StateIconTips.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/quests/QuestPort.h"
#include "network/PacketReader.h"

namespace {

using Ctx = QuestsContext;
using state::QuestInfo;
using state::QuestTarget;

constexpr uint16_t kQuestList = 0x09F8, kQuestList2 = 0x0AFF;
constexpr uint16_t kQuestAdded = 0x09F9, kQuestAdded2 = 0x0B0C;
constexpr uint16_t kQuestRemoved = 0x02B4, kQuestActive = 0x02B7;
constexpr uint16_t kHuntCounts = 0x08FE, kObjectiveCounts = 0x09FA, kObjectiveCounts2 = 0x0AFE;
constexpr uint16_t kNpcQuestMark = 0x0446;

constexpr uint32_t kQuestColour = 0x00FFFF;
constexpr int kQuestChatKind = 18;
constexpr int kMsgQuestAdded = 1374, kMsgQuestRemoved = 1611, kMsgObjective = 1610, kMsgObjectiveDone = 2030;
constexpr int kMsgTarget4249 = 3558, kMsgTarget4250 = 3559;
constexpr size_t kTargetNameBytes = 24;

// How the packets lay out a hunting target: the key's width, then a 32-bit
// value and the target's id, then the 16-bit values and a 24-byte name.
struct TargetLayout {
  size_t keyBytes;
  bool keySigned;    // a 32-bit key widened with its sign
  bool listValues;   // four 16-bit values (lists) or three (added quests)
  size_t Size() const { return keyBytes + 8 + (listValues ? 8 : 6) + kTargetNameBytes; }
};

constexpr TargetLayout kListTarget{4, true, true}, kListTarget2{8, false, true};
constexpr TargetLayout kAddedTarget{4, true, false}, kAddedTarget2{8, false, false};

// The text shown for a target: the packet's name for monsters, a message for
// two special ids, a map's display name, else the job name of the id.
std::string TargetName(Ctx& c, int32_t id, const std::string& packetName) {
  std::string text;
  if ((id > 1000 && id < 3999) || (id >= 20021 && id <= 31999))
    text = packetName;
  else if (id == 4249)
    text = c.texts.Msg(kMsgTarget4249);
  else if (id == 4250)
    text = c.texts.Msg(kMsgTarget4250);
  else if (id == 10363)
    text = c.quests.MapDisplayName(packetName + ".rsw");
  else
    text = c.quests.TargetJobName(id);
  if (text.size() > QuestInfo::kNameBytes) text.resize(QuestInfo::kNameBytes);
  return text;
}

QuestTarget ReadTarget(PacketReader& in, const TargetLayout& layout, Ctx& c) {
  QuestTarget t;
  // Each branch widens on its own: a common type of the 32-bit reads would be
  // unsigned and lose the sign of a negative key.
  if (layout.keyBytes == 8)
    t.key = in.I64();
  else if (layout.keySigned)
    t.key = int64_t{in.I32()};
  else
    t.key = int64_t{in.U32()};
  t.conditions = in.U32();
  t.mobId = in.I32();
  t.minLevel = in.I16();
  t.maxLevel = in.I16();
  if (layout.listValues) t.current = in.I16();
  t.goal = in.I16();
  const uint8_t* name = in.Take(kTargetNameBytes);
  if (in.Ok()) t.name = TargetName(c, t.mobId, FieldText(name, kTargetNameBytes));
  return t;
}

// The part of a quest both the list and the added quest carry: active flag,
// start (unused) and end time, and the targets (at most three stored; the
// rest read past). False when the bytes end before the quest does.
bool ReadQuestBody(PacketReader& in, const TargetLayout& layout, Ctx& c, QuestInfo& info, int targets) {
  for (int i = 0; i < targets; ++i) {
    if (!in.Has(layout.Size())) return false;
    if (static_cast<size_t>(i) < QuestInfo::kMaxTargets)
      info.targets[static_cast<size_t>(i)] = ReadTarget(in, layout, c);
    else
      in.Skip(layout.Size());
  }
  info.huntCount = static_cast<int8_t>(std::clamp(targets, 0, static_cast<int>(QuestInfo::kMaxTargets)));
  return in.Ok();
}

template <const TargetLayout& Layout>
void OnQuestList(PacketReader& in, Ctx& c) {
  const int32_t count = in.I32();
  constexpr size_t kQuestHead = 15;
  for (int32_t q = 0; q < count && in.Ok(); ++q) {
    if (!in.Has(kQuestHead)) {
      c.log.Once("overread", in.Id(), "map server: the quest list counts more quests than it carries");
      break;
    }
    const uint32_t id = in.U32();
    const uint8_t active = in.U8();
    in.I32();  // start time, not kept
    const int32_t end = in.I32();
    const int targets = std::max<int>(0, in.I16());
    const size_t objectives = Layout.Size() * static_cast<size_t>(targets);
    if (!in.Has(objectives)) {
      c.log.Once("overread", in.Id(), "map server: a quest of the quest list ends inside its objectives");
      break;
    }
    if (c.quests.Book().SetActive(id, active)) {
      in.Skip(objectives);
      continue;
    }
    QuestInfo info;
    info.state = active;
    info.SetEnd(end);
    if (!ReadQuestBody(in, Layout, c, info, targets)) break;
    c.quests.LoadQuest(id, info);
  }
  c.quests.RefreshQuestWindows();
}

template <const TargetLayout& Layout>
void OnQuestAdded(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const uint8_t active = in.U8();
  in.U32();  // start time, not kept
  const uint32_t end = in.U32();
  const int16_t count = in.I16();
  if (!in.Ok()) return;
  if (c.quests.Book().SetActive(id, active)) return c.quests.RefreshQuestWindows();
  QuestInfo info;
  info.state = active;
  info.SetEnd(end);
  // The packet has room for three targets; a larger count reads those three.
  if (count > static_cast<int>(QuestInfo::kMaxTargets))
    c.log.Once("hunt count", in.Id(), "map server: a quest names more than three hunting targets; three are kept");
  if (!ReadQuestBody(in, Layout, c, info, std::clamp<int>(count, 0, QuestInfo::kMaxTargets))) return;
  c.quests.LoadQuest(id, info);
  c.quests.RefreshQuestWindows();
  c.windows.MakeWindow(WindowId::NotifyQuest);
  c.windows.ChatLine(c.texts.Msg(kMsgQuestAdded), kQuestColour, kQuestChatKind);
}

void OnQuestRemoved(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  if (!in.Ok()) return;
  const std::string title = c.quests.Book().Info(id).title;
  c.quests.Book().Remove(id);
  c.quests.RefreshQuestWindows();
  c.windows.ChatLine(FormatMessage(c.texts.Msg(kMsgQuestRemoved), {title}), kQuestColour, kQuestChatKind);
}

void OnQuestActive(PacketReader& in, Ctx& c) {
  const uint32_t quest = in.U32();
  const uint8_t active = in.U8();
  if (!in.Ok()) return;
  c.quests.Book().SetActive(quest, active);
  c.quests.RefreshQuestWindows();
}

// New kill counts of quest objectives found by key: a chat line for each and
// the changed objectives in the quest balloon.
template <size_t KeyBytes>
void OnObjectiveCounts(PacketReader& in, Ctx& c) {
  in.U16();  // not read
  constexpr size_t kEntry = 4 + KeyBytes + 4;
  std::vector<std::string> lines;
  while (in.Has(kEntry)) {
    const uint32_t id = in.U32();
    const int64_t key = KeyBytes == 8 ? in.I64() : static_cast<int64_t>(in.U32());
    const int16_t goal = in.I16(), current = in.I16();
    const QuestInfo* found = c.quests.Book().Find(id);
    if (!found) continue;
    QuestInfo info = *found;
    auto target = std::find_if(info.targets.begin(), info.targets.end(), [&](const QuestTarget& t) { return t.key == key; });
    if (target == info.targets.end()) continue;
    target->current = current;
    target->goal = goal;
    const auto msg = [&](int n) { return c.texts.Msg(n); };
    // The balloon names the objective by its name, or by its conditions when
    // it has none, and a finished one says so instead of its counts; the chat
    // line names it by its kind.
    const std::string made = target->name.empty()
                                 ? state::MakeConditionText(target->conditions, target->minLevel, target->maxLevel, msg)
                                 : std::string();
    lines.push_back(QuestConditionText(target->name, made, current, goal, c.texts.Msg(kMsgObjectiveDone)));
    const std::string objective = state::TargetText(*target, msg);
    c.windows.ChatLine(FormatMessage(c.texts.Msg(kMsgObjective), {info.title, objective, current, goal}), kQuestColour,
                       kQuestChatKind);
    c.quests.Book().Store(id, info);
  }
  if (!lines.empty()) c.quests.ShowQuestBalloon(lines);
  c.quests.RedrawQuestProgress();
}

// The oldest kill counts: entry i matches by monster id among the objectives
// from i on, and only the first three entries can match.
void OnHuntCounts(PacketReader& in, Ctx& c) {
  constexpr size_t kEntry = 12;
  for (size_t i = 0; in.Has(kEntry); ++i) {
    const uint32_t id = in.U32();
    const int32_t monster = in.I32();
    const int16_t goal = in.I16(), current = in.I16();
    const QuestInfo* found = c.quests.Book().Find(id);
    if (!found || i >= QuestInfo::kMaxTargets) continue;
    QuestInfo info = *found;
    for (size_t j = i; j < QuestInfo::kMaxTargets; ++j) {
      if (info.targets[j].mobId != monster) continue;
      info.targets[j].current = current;
      info.targets[j].goal = goal;
      c.quests.Book().Store(id, info);
      break;
    }
  }
  c.quests.RedrawQuestProgress();
}

void OnNpcQuestMark(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  int16_t x = static_cast<int16_t>(in.U16()), y = static_cast<int16_t>(in.U16());
  const uint16_t kind = in.U16(), colour = in.U16();
  if (!in.Ok()) return;
  if (kind == 9999) x = y = -1;
  if (!c.quests.SetQuestMark({kind, colour, x, y, id})) {
    c.log.Once("overread", kNpcQuestMark, "map server: more NPC quest marks than a map holds; the mark is dropped");
    return;
  }
  // Every mark stays for the NPC over its head; the minimap window has a
  // button only for a mark of a colour.
  std::vector<NpcQuestMarkIcon> shown;
  for (const NpcQuestMarkIcon& mark : c.quests.QuestMarks())
    if (mark.colour != 0) shown.push_back(mark);
  c.quests.ShowQuestMarks(shown);
}

}  // namespace

void RegisterQuests(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(QuestsContext{kit.log, p.Get<QuestPort>(), p.Get<TextsPort>(), p.Get<WindowsPort>()});
  kit.router.Group("quests", c)
      .On<&OnQuestList<kListTarget>>(kQuestList)
      .On<&OnQuestList<kListTarget2>>(kQuestList2)
      .On<&OnQuestAdded<kAddedTarget>>(kQuestAdded)
      .On<&OnQuestAdded<kAddedTarget2>>(kQuestAdded2)
      .On<&OnQuestRemoved>(kQuestRemoved)
      .On<&OnQuestActive>(kQuestActive)
      .On<&OnObjectiveCounts<4>>(kObjectiveCounts)
      .On<&OnObjectiveCounts<8>>(kObjectiveCounts2)
      .On<&OnHuntCounts>(kHuntCounts)
      .On<&OnNpcQuestMark>(kNpcQuestMark);
}

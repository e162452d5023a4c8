// The skill lists of the player, the homunculus and the mercenary: whole
// lists, one skill added, updated or removed, a skill lent by an item, the
// warp destinations of a warp skill (fixed and variable lists), the list of
// destinations the server shows and the spells offered for a choice.
#include "mode/handlers/skills/SkillListHandlers.h"

#include <string>
#include <vector>

#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/skills/SkillListPort.h"
#include "network/PacketReader.h"
#include "state/queries/IdPredicates.h"
#include "ui/manager/WindowId.h"

namespace {

using state::SkillEntry;
using state::SkillOwner;

struct SkillListContext {
  WindowsPort& windows;
  SkillListPort& skills;
};
using Ctx = SkillListContext;

constexpr size_t kOldEntrySize = 37;  // with a 24-byte name that is not read
constexpr size_t kNewEntrySize = 15;

// The fields the packets carry; the rest of a record comes from the script.
struct SkillValues {
  int32_t skillId = 0, targetType = 0, level = 0, spCost = 0, range = 0, upgradable = 0, baseLevel = 0;
};

SkillEntry MakeRecord(Ctx& c, const SkillValues& v) {
  SkillEntry e;
  e.skillId = v.skillId;
  e.targetType = v.targetType;
  e.level = v.level;
  e.spCost = v.spCost;
  e.upgradable = v.upgradable;
  e.range = v.range;
  e.baseLevel = v.baseLevel;
  e.idName = c.skills.SkillIdName(v.skillId);
  e.apCost = c.skills.LevelApAmount(v.skillId, v.level);
  return e;
}

// Every entry starts with id, target type, level, SP cost and range; the
// older form then carries a 24-byte name that is skipped and the upgradable
// flag, the newer one the flag and a base level. Where no base level is
// sent it is the level.
enum class EntryTail { SkippedName, BaseLevel, FlagOnly };

SkillValues ReadEntry(PacketReader& in, EntryTail tail, bool signedFields = false) {
  SkillValues v;
  v.skillId = in.U16();
  v.targetType = static_cast<int32_t>(in.U32());
  const auto field = [&]() -> int32_t { return signedFields ? in.I16() : in.U16(); };
  v.level = field();
  v.spCost = field();
  v.range = field();
  if (tail == EntryTail::SkippedName) in.Skip(24);
  v.upgradable = in.U8();
  v.baseLevel = tail == EntryTail::BaseLevel ? in.U16() : v.level;
  return v;
}

bool AcceptedId(int32_t id) { return (id >= 1 && id <= 6500) || IsHomunSkill(id) || IsMercSkill(id); }

SkillOwner ListOwner(uint16_t packetId) {
  switch (packetId) {
    case 0x0235: return SkillOwner::Homunculus;
    case 0x029D: return SkillOwner::Mercenary;
    default: return SkillOwner::Player;
  }
}

// The owner of a single skill follows its id.
SkillOwner IdOwner(int32_t id) {
  return IsHomunSkill(id) ? SkillOwner::Homunculus : IsMercSkill(id) ? SkillOwner::Mercenary : SkillOwner::Player;
}

void OnSkillList(PacketReader& in, Ctx& c) {
  const bool newer = in.Id() == 0x0B32;
  const size_t size = newer ? kNewEntrySize : kOldEntrySize;
  // Whole entries only, and never more than the packet holds.
  const size_t count = in.Remaining() / size;
  std::vector<SkillValues> entries;
  entries.reserve(count);
  for (size_t i = 0; i < count; ++i)
    entries.push_back(ReadEntry(in, newer ? EntryTail::BaseLevel : EntryTail::SkippedName));
  if (!in.Ok()) return;
  const SkillOwner owner = ListOwner(in.Id());
  if (owner != SkillOwner::Player) c.skills.ClearCompanionSkills(owner);
  for (const SkillValues& v : entries) {
    if (!AcceptedId(v.skillId)) continue;
    SkillEntry record = MakeRecord(c, v);
    if (owner == SkillOwner::Player) record.level = c.skills.SettledListLevel(record);
    c.skills.PutSkill(owner, record, false, false);
  }
  c.skills.RefreshSkillWindows(owner);
}

void ApplySkillAdd(Ctx& c, const SkillValues& v) {
  const SkillEntry record = MakeRecord(c, v);
  c.skills.NoteLevelRaise(record);
  if (v.skillId == 336) c.skills.SetPartnerSkillGained();
  c.skills.PutSkill(SkillOwner::Player, record, true, false);
}

void OnSkillAdd(PacketReader& in, Ctx& c) {
  const SkillValues v = ReadEntry(in, in.Id() == 0x0111 ? EntryTail::SkippedName : EntryTail::BaseLevel);
  if (!in.Ok()) return;
  ApplySkillAdd(c, v);
}

void ApplySkillUpdate(Ctx& c, const SkillValues& v) {
  c.skills.ClearSkillUpdatePending();
  // The current record keeps its identifier name and AP cost.
  SkillEntry record = c.skills.CurrentSkill(v.skillId);
  record.skillId = v.skillId;
  record.level = v.level;
  record.spCost = v.spCost;
  record.upgradable = v.upgradable;
  record.range = v.range;
  record.targetType = v.targetType;
  record.baseLevel = v.baseLevel;
  const SkillOwner owner = IdOwner(v.skillId);
  c.skills.PutSkill(owner, record, true, owner == SkillOwner::Player);
}

void OnSkillUpdate(PacketReader& in, Ctx& c) {
  const SkillValues v = ReadEntry(in, in.Id() == 0x0B33 ? EntryTail::BaseLevel : EntryTail::FlagOnly);
  if (!in.Ok()) return;
  ApplySkillUpdate(c, v);
}

void OnSkillInfoUpdate(PacketReader& in, Ctx& c) {
  const int32_t skillId = in.U16();
  const int32_t level = in.I16(), spCost = in.I16(), range = in.I16();
  const int32_t upgradable = in.U8();
  if (!in.Ok()) return;
  c.skills.ClearSkillUpdatePending();
  SkillEntry record = c.skills.CurrentSkill(skillId);
  record.skillId = skillId;
  record.level = level;
  record.spCost = spCost;
  record.range = range;
  record.upgradable = upgradable;
  record.apCost = c.skills.LevelApAmount(skillId, level);
  // The player's skill set notes the level as a list does: a remembered
  // raise is settled first (a companion's id has none).
  record.level = c.skills.SettledListLevel(record);
  const SkillOwner owner = in.Id() == 0x0239 ? SkillOwner::Homunculus
                           : in.Id() == 0x029E ? SkillOwner::Mercenary
                                               : SkillOwner::Player;
  c.skills.PutSkill(owner, record, true, false);
}

void OnItemSkill(PacketReader& in, Ctx& c) {
  const SkillValues v = ReadEntry(in, EntryTail::SkippedName, true);
  if (!in.Ok()) return;
  const SkillEntry record = MakeRecord(c, v);
  c.skills.PutItemSkill(record);
  c.skills.UseItemSkill(record);
}

void OnSkillRemove(PacketReader& in, Ctx& c) {
  const int32_t skillId = in.U16();
  if (!in.Ok()) return;
  c.skills.DropPlayerSkill(skillId);
}

// The warp skill's choice window made anew: a row per named destination, then "cancel".
template <class Names>
void ShowWarpChoice(Ctx& c, int32_t skillId, const Names& names) {
  if (c.windows.HasWindow(WindowId::ChooseWarp)) c.windows.DeleteWindow(WindowId::ChooseWarp);
  if (!c.windows.MakeWindow(WindowId::ChooseWarp)) return;
  c.windows.SendWindowMsg(WindowId::ChooseWarp, WindowMsg::SetSkillId, skillId);
  for (const std::string& name : names)
    if (!name.empty()) c.skills.WindowText(WindowId::ChooseWarp, WindowMsg::AddChoice, name);
  c.skills.WindowText(WindowId::ChooseWarp, WindowMsg::AddChoice, "cancel");
}

void OnWarpChoice(PacketReader& in, Ctx& c) {
  const int32_t skillId = in.U16();
  std::string names[4];
  for (std::string& name : names) name = std::string(in.FixedText(16));
  if (!in.Ok()) return;
  ShowWarpChoice(c, skillId, names);
}

// The destination names of a variable list: whole 16-byte fields up to the
// packet's length (a shorter tail is no name), each cut to 15 characters.
std::vector<std::string> ReadWarpNames(PacketReader& in) {
  std::vector<std::string> names;
  const size_t count = in.Remaining() / 16;
  names.reserve(count);
  for (size_t i = 0; i < count; ++i) names.emplace_back(in.FixedText(16).substr(0, 15));
  return names;
}

// 0x0ABE: the destinations of a warp skill, as many as the packet carries.
void OnWarpChoiceList(PacketReader& in, Ctx& c) {
  const int32_t skillId = in.U16();
  if (!in.Ok()) return;
  const std::vector<std::string> names = ReadWarpNames(in);
  if (!in.Ok()) return;
  ShowWarpChoice(c, skillId, names);
}

// 0x0ABF: the destinations the server shows, in a new list window.
void OnShowWarpList(PacketReader& in, Ctx& c) {
  if (!in.Ok()) return;
  const std::vector<std::string> names = ReadWarpNames(in);
  if (!in.Ok()) return;
  if (c.windows.HasWindow(WindowId::ShowWarp)) c.windows.DeleteWindow(WindowId::ShowWarp);
  if (!c.windows.MakeWindow(WindowId::ShowWarp)) return;
  for (const std::string& name : names)
    if (!name.empty()) c.skills.WindowText(WindowId::ShowWarp, WindowMsg::AddDestination, name);
}

void OnSpellChoiceList(PacketReader& in, Ctx& c) {
  const uint32_t kind = in.U32();
  const size_t count = in.Remaining() / 2;
  std::vector<int32_t> ids;
  for (size_t i = 0; i < count; ++i) ids.push_back(in.U16());
  if (!in.Ok() || ids.empty()) return;
  if (!c.windows.MakeWindow(WindowId::SpellList)) return;
  c.windows.SendWindowMsg(WindowId::SpellList, WindowMsg::AddChoice, static_cast<intptr_t>(kind));
  for (int32_t id : ids) c.windows.SendWindowMsg(WindowId::SpellList, WindowMsg::AddRow, id);
}

}  // namespace

void RegisterSkillLists(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(SkillListContext{p.Get<WindowsPort>(), p.Get<SkillListPort>()});
  kit.router.Group("skills", c)
      .On<&OnSkillList>(0x010F, 0x0235, 0x029D, 0x0B32)
      .On<&OnSkillAdd>(0x0111, 0x0B31)
      .On<&OnSkillUpdate>(0x07E1, 0x0B33)
      .On<&OnSkillInfoUpdate>(0x010E, 0x0239, 0x029E)
      .On<&OnItemSkill>(0x0147)
      .On<&OnSkillRemove>(0x0441)
      .On<&OnWarpChoice>(0x011C)
      .On<&OnWarpChoiceList>(0x0ABE)
      .On<&OnShowWarpList>(0x0ABF)
      .On<&OnSpellChoiceList>(0x0442);
}

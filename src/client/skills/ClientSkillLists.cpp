/*
 * Keeps the client's skill lists in step with what the handlers report, then tells the windows
 * that show them to rebuild. Access to the list record goes through Lists(), which first renews
 * outdated tree pages. Changes are written to the record before a refresh is sent, so the windows
 * rebuild from the new data. Script calls supply skill names, costs and whether a level can be
 * chosen, each with a fallback when the call fails.
 */
#include "client/skills/ClientSkillLists.h"

#include "mode/game/GameMode.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

using state::SkillEntry;
using state::SkillOwner;

// Pages are rebuilt only when stale, at the moment someone asks for the record. Reading the record
// from the state directly would skip this check.
state::SkillListRecord& ClientSkillLists::Lists() {
  state::SkillListRecord& lists = a_.state.Skills().lists;
  // The tree pages follow the skill-tree script's declarations.
  if (lists.PagesStale(a_.state.Skills().skillLists)) lists.BuildPages(a_.state.Skills().skillLists);
  return lists;
}

void ClientSkillLists::ClearCompanionSkills(SkillOwner owner) { Lists().ClearCompanion(owner); }

void ClientSkillLists::PutSkill(SkillOwner owner, const SkillEntry& entry, bool refresh, bool replaceType) {
  if (owner == SkillOwner::Player) {
    Lists().PutPlayer(entry, replaceType);
    FollowUseLevel(entry);
  } else {
    Lists().PutCompanion(owner, entry);
  }
  if (refresh) RefreshSkillWindows(owner);
}

void ClientSkillLists::FollowUseLevel(const SkillEntry& entry) {
  // A level-selectable skill is used at its new level when no level was
  // chosen yet or the chosen one lies above what the skill now has.
  const int32_t id = entry.skillId;
  // Level 0 leaves the chosen level alone, and ids outside 1 to 6500 are not put to the script.
  if (entry.level == 0 || id < 1 || id > 6500) return;
  bool levelUse = false;
  if (!script_.Call(a_.state.m_luaBridge.get(), "IsLevelUseSkill", "d>b", id, &levelUse) || !levelUse) return;
  const int32_t chosen = a_.state.GetSkillLevel(id);
  // With 5 chosen, a new level of 7 keeps 5, while a new level of 3 goes on and selects 3. With
  // nothing chosen, a new level of 3 also selects 3.
  if (chosen >= 1 && entry.level >= chosen) return;
  state::SkillListRecord& lists = Lists();
  lists.SetSelectedLevel(id, entry.level);
  std::vector<int32_t>& levels = a_.state.Skills().playerSkillLevels;
  // The player's level table is a second store of the choice, so it is updated from the record. An
  // id beyond the table's end is skipped, as the table is not grown here.
  if (size_t(id) < levels.size()) levels[size_t(id)] = lists.SelectedLevel(id);
}

void RefreshSkillWindowsOf(ClientMapAccess& access, SkillOwner owner) {
  auto tell = [&access](int id) {
    if (UIWindow* window = access.windows.GetWindow(id)) window->SendMsg(nullptr, WindowMsg::Rebuild);
  };
  switch (owner) {
    case SkillOwner::Player:
      tell(WindowId::NewSkillList);
      tell(WindowId::Shortcut);
      tell(WindowId::QuickSlot);
      break;
    case SkillOwner::Homunculus:
      tell(WindowId::HomunculusSkillList);
      tell(WindowId::Shortcut);
      break;
    case SkillOwner::Mercenary:
      tell(WindowId::MercenarySkillList);
      tell(WindowId::Shortcut);
      break;
  }
}

void ClientSkillLists::RefreshSkillWindows(SkillOwner owner) { RefreshSkillWindowsOf(a_, owner); }

void ClientSkillLists::NoteLevelRaise(const SkillEntry& entry) { Lists().NoteLevelRaise(entry); }

int32_t ClientSkillLists::SettledListLevel(const SkillEntry& entry) {
  return Lists().SettleLevelRaise(entry.skillId, entry.level);
}

void ClientSkillLists::SetPartnerSkillGained() { Lists().partnerSkillGained = true; }

SkillEntry ClientSkillLists::CurrentSkill(int32_t skillId) { return Lists().Get(skillId); }

std::string ClientSkillLists::SkillIdName(int32_t skillId) {
  std::string name;
  script::CLuaBridge* bridge = a_.state.m_luaBridge.get();
  // A failed call gives a fixed name, so callers get text even for a skill the script cannot name.
  if (!script_.Call(bridge, "GetSkillIdName", "d>s", skillId, &name)) return "UNKNOWN_SKILL";
  return name;
}

int32_t ClientSkillLists::LevelApAmount(int32_t skillId, int32_t level) {
  int32_t amount = 0;
  script::CLuaBridge* bridge = a_.state.m_luaBridge.get();
  if (!script_.Call(bridge, "GetLevelUseApAmount", "dd>d", skillId, level, &amount)) return 0;
  return amount;
}

void ClientSkillLists::ClearSkillUpdatePending() {
  if (CGameMode* game = a_.Game()) game->skillLevelUpPending = 0;
}

void ClientSkillLists::DropPlayerSkill(int32_t skillId) {
  bool extraChanged = false;
  // When nothing was dropped, no window is told. Otherwise the skill window gets its tab message
  // first, if the extra part changed, and the general rebuild follows.
  if (!Lists().Drop(skillId, &extraChanged)) return;
  if (extraChanged)
    if (UIWindow* window = a_.windows.GetWindow(WindowId::NewSkillList))
      window->SendMsg(nullptr, WindowMsg::UpgradeTab);
  RefreshSkillWindows(SkillOwner::Player);
}

void ClientSkillLists::PutItemSkill(const SkillEntry& entry) { Lists().PutItemSkill(entry); }

void ClientSkillLists::UseItemSkill(const SkillEntry& entry) {
  CGameMode* game = a_.Game();
  if (!game) return;
  // The message carries the address of this local record, so it is valid only until SendMsg
  // returns.
  SkillChoiceRecord record;
  record.skillId = entry.skillId;
  record.targetKind = entry.targetType;
  record.level = entry.level;
  game->SendMsg(static_cast<int>(GameModeMsg::UseSkillFromWindow), reinterpret_cast<intptr_t>(&record), entry.level, 1, -1);
}

void ClientSkillLists::WindowText(int window, WindowMsg message, std::string_view text) {
  // A string_view need not end in a null character, but the window receives a C string, so the
  // text is copied and kept alive during the call.
  const std::string copy(text);
  if (UIWindow* target = a_.windows.GetWindow(window))
    target->SendMsg(nullptr, message, reinterpret_cast<intptr_t>(copy.c_str()));
}

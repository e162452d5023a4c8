/*
 * Answers the guild pages, helper windows and clan window from the live client, reading state
 * afresh on each call except for the tips, which are kept. Names and costs come from Lua
 * functions, with a fallback when a call fails. Skill drag, skill use and expulsion go to the
 * running game mode and do nothing when there is none. The registration function builds the
 * object, links it to the guild window and hands it to the window registry.
 */
#include "client/guild/ClientGuildPages.h"

#include <cstdio>

#include "client/ClientObjects.h"
#include "client/guild/ClientGuildWindows.h"
#include "mode/game/GameMode.h"
#include "script/TipList.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"
#include "ui/guild/UIClanInfoWnd.h"
#include "ui/guild/UIGuildHelperWnds.h"
#include "ui/guild/UIGuildReasonWnds.h"

CClanInfoMgr* ClientGuildPages::Clan() { return windows_.managers_ ? windows_.managers_->ClanInfo() : nullptr; }

// The tips file is read once, on first use.
std::vector<std::vector<std::string>> ClientGuildPages::GuildTips() {
  // tips_ is filled even when the load fails, so a missing file gives an empty list that is kept
  // and not tried again.
  if (!tips_) {
    CTipList list(run_.language_, &run_.fileMgr_);
    std::vector<Tip> tips;
    if (list.LoadGuildTips()) list.GetGuildTips(tips);
    tips_ = std::vector<std::vector<std::string>>(tips.begin(), tips.end());
  }
  return *tips_;
}

std::string ScriptCastleName(SkillScript& script, script::CLuaBridge* bridge, int32_t castleId) {
  std::string name;
  // The format string must match the arguments: "d>s" passes one integer and takes back one
  // string, while "db>d" in CastleMoveCost passes an integer and a bool and takes back an integer.
  if (!script.Call(bridge, "get_agit_name", "d>s", castleId, &name)) return {};
  return name;
}

std::string ClientGuildPages::CastleName(int32_t castleId) {
  return ScriptCastleName(script_, services_.state_->m_luaBridge.get(), castleId);
}

int32_t ClientGuildPages::CastleMoveCost(int32_t castleId, bool siege) {
  int32_t cost = 0;
  if (!script_.Call(services_.state_->m_luaBridge.get(), "get_agit_costzeny", "db>d", castleId, siege, &cost)) return 0;
  return cost;
}

bool ClientGuildPages::OnSiegeMap() { return IsWorldProperty9Set(services_.stateQueries_) != 0; }

// The guild's skills as the guild skill packet listed them.
std::vector<state::SkillEntry> ClientGuildPages::GuildSkills() { return services_.state_->Skills().lists.Guild(); }

std::string ClientGuildPages::SkillName(const state::SkillEntry& skill) {
  std::string name;
  // A failed call falls back to the name held in the skill entry, so the window still has
  // something to show.
  if (!script_.Call(services_.state_->m_luaBridge.get(), "GetSkillName", "d>s", skill.skillId, &name))
    return skill.name;
  return name;
}

int32_t ClientGuildPages::SkillUseLevel(int32_t skillId) { return services_.state_->GetSkillLevel(skillId); }

void ClientGuildPages::BeginDragSkill(const state::SkillEntry& skill, int32_t level) {
  if (CGameMode* game = run_.runningGame_()) game->BeginDragSkill(8, skill.skillId, skill.idName, level, -1);
}

void ClientGuildPages::UseSkill(const state::SkillEntry& skill, int32_t level) {
  CGameMode* game = run_.runningGame_();
  if (!game) return;
  SkillChoiceRecord record;
  record.skillId = skill.skillId;
  record.targetKind = skill.targetType;
  record.level = level;
  // The message carries the address of a local record, which is good only until this method
  // returns; a handler that needs it later must copy it.
  game->SendMsg(GameModeMsg::UseSkillFromWindow, reinterpret_cast<intptr_t>(&record), level, 0, 0);
}

void ClientGuildPages::ExpelMember(const ui::GuildExpelTarget& target, const std::string& reason) {
  CGameMode* game = run_.runningGame_();
  if (!game) return;
  const GuildExpelRecord record{target.guildId, target.accountId, target.charId};
  game->SendMsg(GameModeMsg::ExpelFromGuild, reinterpret_cast<intptr_t>(&record),
                reinterpret_cast<intptr_t>(reason.c_str()), 0, 0);
}

// The guild window's family must already be in modes.windowFamilies_ when this runs, since the
// loop sets extra only on the entries it finds there.
std::unique_ptr<ClientWindowFamilyFacts> RegisterGuildPageWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                       WindowsRecord& windows, ModesRecord& modes,
                                                                       WindowRegistry& registry) {
  auto pages = std::make_unique<ClientGuildPages>(run, services, windows);
  // The guild window's pages read these facts through the guild window's port.
  for (const auto& facts : modes.windowFamilies_)
    if (auto* guild = dynamic_cast<ClientGuildWindowData*>(facts.get())) guild->extra = pages.get();
  // The windows get a plain pointer; the returned unique_ptr is the sole owner, so the caller must
  // keep it for as long as they may use it.
  RegisterGuildReasonWindows(registry, pages.get());
  RegisterGuildHelperWindows(registry, pages.get());
  RegisterClanWindow(registry, pages.get());
  return pages;
}

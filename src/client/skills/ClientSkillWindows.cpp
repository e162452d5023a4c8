#include "client/skills/ClientSkillWindows.h"

#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/skills/UINewSkillListWnd.h"

using state::SkillEntry;

state::SkillListRecord& ClientSkillWindows::Lists() {
  state::SkillListRecord& lists = root_.services.state_->Skills().lists;
  if (lists.PagesStale(root_.services.state_->Skills().skillLists)) lists.BuildPages(root_.services.state_->Skills().skillLists);
  return lists;
}

std::vector<SkillEntry> ClientSkillWindows::TreePage(int page) { return Lists().TreePage(page); }
std::vector<SkillEntry> ClientSkillWindows::Extra() { return Lists().Extra(); }
std::vector<SkillEntry> ClientSkillWindows::CompanionSkills(state::SkillOwner owner) { return Lists().Companion(owner); }
int32_t ClientSkillWindows::CompanionSkillPoints(state::SkillOwner owner) {
  const state::CompanionsRecord& c = root_.services.state_->Companions();
  return c.skillPoints[owner == state::SkillOwner::Homunculus ? 0 : 1];
}

// The companions' use-level tables are indexed by the id less the range's
// first id: the client state's reads and writes check the index.
int32_t ClientSkillWindows::CompanionUseLevel(state::SkillOwner owner, int32_t skillId) {
  return owner == state::SkillOwner::Homunculus ? root_.services.state_->GetHomunSkillLevel(skillId)
                                                : root_.services.state_->GetMercSkillLevel(skillId);
}

void ClientSkillWindows::SetCompanionUseLevel(state::SkillOwner owner, int32_t skillId, int32_t level) {
  if (owner == state::SkillOwner::Homunculus) root_.services.state_->SetHomunSkillLevel(skillId, level);
  else root_.services.state_->SetMercSkillLevel(skillId, level);
}

int32_t ClientSkillWindows::SkillPoints() { return root_.services.state_->Skills().skillPoints; }
int32_t ClientSkillWindows::SelectedLevel(int32_t skillId) { return Lists().SelectedLevel(skillId); }
void ClientSkillWindows::SetSelectedLevel(int32_t skillId, int32_t level) {
  state::SkillListRecord& lists = Lists();
  lists.SetSelectedLevel(skillId, level);
  // The game mode uses a skill at the level of the player's level table.
  std::vector<int32_t>& levels = root_.services.state_->Skills().playerSkillLevels;
  if (skillId >= 1 && size_t(skillId) < levels.size()) levels[size_t(skillId)] = lists.SelectedLevel(skillId);
}

bool ClientSkillWindows::ListLayout() { return root_.services.state_->Options().saved.isSimpleSkillWnd != 0; }
void ClientSkillWindows::SetListLayout(bool on) { root_.services.state_->Options().saved.isSimpleSkillWnd = on ? 1 : 0; }
bool ClientSkillWindows::DescriptionOn() { return root_.services.state_->Options().saved.bShowSkillDescript != 0; }
void ClientSkillWindows::SetDescriptionOn(bool on) { root_.services.state_->Options().saved.bShowSkillDescript = on ? 1 : 0; }

std::pair<int32_t, int32_t> ClientSkillWindows::ExtraCounters() {
  const state::SkillListRecord& lists = Lists();
  return {lists.extraChanged, lists.extraSeen};
}

void ClientSkillWindows::MarkExtraSeen() { Lists().extraSeen = Lists().extraChanged; }

int32_t ClientSkillWindows::BaseJob() {
  const CClientState& state = *root_.services.state_;
  return state.GetBaseJob(state.GetDisplayJob());
}

std::vector<std::string> ClientSkillWindows::TabNames(int32_t key) {
  script::CLuaBridge* bridge = root_.services.state_->m_luaBridge.get();
  // The texts are copied out of the script's answer at once.
  std::string names[4];
  if (!script_.Call(bridge, "JobSkillTab_GetTabName", "d>ssss", key, &names[0], &names[1], &names[2], &names[3]))
    return {};
  return {names[0], names[1], names[2], names[3]};
}

std::string ClientSkillWindows::SkillName(int32_t skillId) {
  script::CLuaBridge* bridge = root_.services.state_->m_luaBridge.get();
  std::string name;
  // Two skills share the names of their older forms.
  const int32_t asked = skillId == 5042 ? 5028 : skillId == 5043 ? 5036 : skillId;
  if (!script_.Call(bridge, "GetSkillName", "d>s", asked, &name)) return "Unknown-Skill";
  return name;
}

std::optional<std::string> ClientSkillWindows::SkillDescription(int32_t skillId, bool hover) {
  script::CLuaBridge* bridge = root_.services.state_->m_luaBridge.get();
  std::string text;
  if (!script_.Call(bridge, "GetSkillDescript", "ddd>s", root_.services.state_->Character().job, skillId, hover ? 1 : 0, &text))
    return std::nullopt;
  return text;
}

std::string ClientSkillWindows::SkillIdName(int32_t skillId) {
  script::CLuaBridge* bridge = root_.services.state_->m_luaBridge.get();
  std::string name;
  if (!script_.Call(bridge, "GetSkillIdName", "d>s", skillId, &name)) return {};
  return name;
}

bool ClientSkillWindows::IsLevelUseSkill(int32_t skillId) {
  script::CLuaBridge* bridge = root_.services.state_->m_luaBridge.get();
  bool answer = false;
  return script_.Call(bridge, "IsLevelUseSkill", "d>b", skillId, &answer) && answer;
}

int32_t ClientSkillWindows::LevelSpAmount(const SkillEntry& skill, int32_t level) {
  script::CLuaBridge* bridge = root_.services.state_->m_luaBridge.get();
  int32_t amount = 0;
  if (!script_.Call(bridge, "GetLevelUseSpAmount", "dd>d", skill.skillId, level, &amount)) return skill.spCost;
  return amount;
}

bool ClientSkillWindows::ReplayPlaying() {
  CGameMode* game = root_.RunningGameMode();
  return game && game->ReplayPlaying();
}

void ClientSkillWindows::BeginDrag(const SkillEntry& skill, int32_t level) {
  if (CGameMode* game = root_.RunningGameMode()) game->BeginDragSkill(8, skill.skillId, skill.idName, level, -1);
}

void ClientSkillWindows::UseSkill(const SkillEntry& skill, int32_t level) {
  CGameMode* game = root_.RunningGameMode();
  if (!game) return;
  SkillChoiceRecord record;
  record.skillId = skill.skillId;
  record.targetKind = skill.targetType;
  record.level = level;
  game->SendMsg(static_cast<int>(GameModeMsg::UseSkillFromWindow), reinterpret_cast<intptr_t>(&record), level, 0, 0);
}

int32_t ClientSkillWindows::InstantVar(int index) { return int32_t(root_.services.state_->GetInstantVar(index)); }
void ClientSkillWindows::SetInstantVar(int index, int32_t value) { root_.services.state_->SetInstantVar(index, value); }
void ClientSkillWindows::SendPendingRequest() { root_.services.state_->SendPendingRequest(); }

ITEM_INSTANCE ClientSkillWindows::InventoryItem(int32_t index) { return root_.services.state_->Items().inventory.Get(index); }

int32_t ClientSkillWindows::BaseLevel() { return root_.services.state_->Status().baseLevel; }

std::unique_ptr<ClientWindowFamilyFacts> RegisterSkillWindowFamily(ClientObjects& root, WindowRegistry& registry) {
  auto windows = std::make_unique<ClientSkillWindows>(root);
  RegisterSkillWindows(registry, windows.get());
  return windows;
}

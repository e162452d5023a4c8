/*
 * Answers the skill windows' questions and carries out their requests against the client state,
 * the skill scripts and the running game mode. Skill lists and chosen levels go through Lists(),
 * which refreshes the pages before they are read. Names, descriptions and costs are asked of the
 * scripts at each call, with a fallback when no answer comes. Drags and uses go to the running
 * game and are dropped while there is none. RegisterSkillWindowFamily makes the object and gives
 * the windows a plain pointer to it.
 */
#include "client/skills/ClientSkillWindows.h"

#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "script/LuaBridge.h"
#include "shell/Language.h"
#include "state/ClientState.h"
#include "state/jobs/JobTables.h"
#include "state/skills/SkillIdSets.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/skills/UINewSkillListWnd.h"

using state::SkillEntry;

// The pages are rebuilt lazily, at the first read after the skill lists have changed. Code in this
// class must come through here rather than take the record from the state, or it may see pages of
// the old lists. The reference is to the state's own record, so writes through it last.
state::SkillListRecord& ClientSkillWindows::Lists() {
  state::SkillListRecord& lists = services_.state_->Skills().lists;
  if (lists.PagesStale(services_.state_->Skills().skillLists)) lists.BuildPages(services_.state_->Skills().skillLists);
  return lists;
}

// The entries are handed out by value, so a window's copy stays valid when a later call rebuilds
// the pages.
std::vector<SkillEntry> ClientSkillWindows::TreePage(int page) { return Lists().TreePage(page); }
std::vector<SkillEntry> ClientSkillWindows::Extra() { return Lists().Extra(); }
std::vector<SkillEntry> ClientSkillWindows::CompanionSkills(state::SkillOwner owner) { return Lists().Companion(owner); }
// Slot 0 holds the homunculus's points and slot 1 those of the other companion; any owner but
// Homunculus reads slot 1.
int32_t ClientSkillWindows::CompanionSkillPoints(state::SkillOwner owner) {
  const state::CompanionsRecord& c = services_.state_->Companions();
  return c.skillPoints[owner == state::SkillOwner::Homunculus ? 0 : 1];
}

// The companions' use-level tables are indexed by the id less the range's
// first id: the client state's reads and writes check the index.
int32_t ClientSkillWindows::CompanionUseLevel(state::SkillOwner owner, int32_t skillId) {
  return owner == state::SkillOwner::Homunculus ? services_.state_->GetHomunSkillLevel(skillId)
                                                : services_.state_->GetMercSkillLevel(skillId);
}

// Takes the same two-way choice as CompanionUseLevel, so a level set for an owner is read back
// from the same table.
void ClientSkillWindows::SetCompanionUseLevel(state::SkillOwner owner, int32_t skillId, int32_t level) {
  if (owner == state::SkillOwner::Homunculus)
    services_.state_->SetHomunSkillLevel(skillId, level);
  else
    services_.state_->SetMercSkillLevel(skillId, level);
}

int32_t ClientSkillWindows::SkillPoints() { return services_.state_->Skills().skillPoints; }
int32_t ClientSkillWindows::SelectedLevel(int32_t skillId) { return Lists().SelectedLevel(skillId); }
// Keeps two tables in step: the list's chosen level, which the windows show, and the player's
// level table.
void ClientSkillWindows::SetSelectedLevel(int32_t skillId, int32_t level) {
  state::SkillListRecord& lists = Lists();
  lists.SetSelectedLevel(skillId, level);
  // The game mode uses a skill at the level of the player's level table.
  std::vector<int32_t>& levels = services_.state_->Skills().playerSkillLevels;
  // The level is read back from the list instead of taken from the argument, so both tables hold
  // what the list really stored. Ids outside the table are skipped: with 100 entries, 99 is
  // written while 0 and 100 are not.
  if (skillId >= 1 && size_t(skillId) < levels.size()) levels[size_t(skillId)] = lists.SelectedLevel(skillId);
}

bool ClientSkillWindows::ListLayout() { return services_.state_->Options().saved.isSimpleSkillWnd != 0; }
void ClientSkillWindows::SetListLayout(bool on) { services_.state_->Options().saved.isSimpleSkillWnd = on ? 1 : 0; }
bool ClientSkillWindows::DescriptionOn() { return services_.state_->Options().saved.bShowSkillDescript != 0; }
void ClientSkillWindows::SetDescriptionOn(bool on) {
  services_.state_->Options().saved.bShowSkillDescript = on ? 1 : 0;
}

// The pair is (changed, seen). The two differ while there is a change not yet marked: with 5 and
// 3, MarkExtraSeen makes it 5 and 5.
std::pair<int32_t, int32_t> ClientSkillWindows::ExtraCounters() {
  const state::SkillListRecord& lists = Lists();
  return {lists.extraChanged, lists.extraSeen};
}

void ClientSkillWindows::MarkExtraSeen() { Lists().extraSeen = Lists().extraChanged; }

// Collects the resource paths for drawing the player by display job and sex. A palette number of 0
// leaves that palette path as the figure has it by default.
ui::SkillTreeFigure ClientSkillWindows::PlayerFigure() {
  CClientState& state = *services_.state_;
  const state::CharacterRecord& c = state.Character();
  const int32_t job = state.GetDisplayJob(), sex = c.sex;
  ui::SkillTreeFigure figure;
  figure.bodyAct = state.GetBodyActPath(job, sex, 0, 0);
  figure.bodySpr = state.GetBodySprPath(job, sex, 0, 0);
  // The head path builder may correct the style; the hair palette follows it.
  int32_t style = c.head;
  figure.headAct = state.GetHeadActPath(job, sex, style);
  // Starts again from the character's own style, so that the sprite path does not build on a style
  // changed by the call before. The palette below then uses the style as this second call leaves
  // it.
  style = c.head;
  figure.headSpr = state.GetHeadSprPath(job, sex, style);
  if (c.bodyPalette != 0) figure.bodyPalette = state.GetBodyPalettePath(job, sex, c.bodyPalette, 0, 0);
  if (c.headPalette != 0) figure.headPalette = state.GetHeadPalettePath(style, job, sex, c.headPalette);
  // A Doram figure moves by the script's offset of action 23 (none without it).
  script::CLuaBridge* scripts = state.m_luaBridge.get();
  // The script writes into locals, and they reach the figure only when the whole call succeeds; a
  // failed call cannot leave half an offset there.
  int32_t x = 0, y = 0;
  if (IsDoramJob(job) && scripts && scripts->IsOpen() && scripts->HasFunction("OffsetItemPos_GetOffsetForDoram") &&
      scripts->Call("OffsetItemPos_GetOffsetForDoram", "ddd>dd", 0, 23, sex, &x, &y)) {
    figure.offsetX = x;
    figure.offsetY = y;
  }
  return figure;
}

int32_t ClientSkillWindows::BaseJob() {
  const CClientState& state = *services_.state_;
  return state.GetBaseJob(state.GetDisplayJob());
}

// Gives either all four names or an empty list, so a caller must check the size before it indexes.
std::vector<std::string> ClientSkillWindows::TabNames(int32_t key) {
  script::CLuaBridge* bridge = services_.state_->m_luaBridge.get();
  // The texts are copied out of the script's answer at once.
  std::string names[4];
  if (!script_.Call(bridge, "JobSkillTab_GetTabName", "d>ssss", key, &names[0], &names[1], &names[2], &names[3]))
    return {};
  return {names[0], names[1], names[2], names[3]};
}

// The id goes through SkillNameId first, whereas SkillIdName passes it unchanged. A failed call
// yields a fixed text, so the window has something to draw.
std::string ClientSkillWindows::SkillName(int32_t skillId) {
  script::CLuaBridge* bridge = services_.state_->m_luaBridge.get();
  std::string name;
  if (!script_.Call(bridge, "GetSkillName", "d>s", state::SkillNameId(skillId), &name)) return "Unknown-Skill";
  return name;
}

// Asks with the character's own job, not the display job that the figure and BaseJob use. No
// answer gives nullopt, which a caller can tell from an empty description.
std::optional<std::string> ClientSkillWindows::SkillDescription(int32_t skillId, bool hover) {
  script::CLuaBridge* bridge = services_.state_->m_luaBridge.get();
  std::string text;
  if (!script_.Call(bridge, "GetSkillDescript", "ddd>s", services_.state_->Character().job, skillId, hover ? 1 : 0,
                    &text))
    return std::nullopt;
  // The description goes in as marked-up text under the language's charset.
  const CLanguage* language = run_.languages_.Current();
  return (language ? language->GetCharsetTag(0) : std::string()) + text;
}

std::string ClientSkillWindows::SkillIdName(int32_t skillId) {
  script::CLuaBridge* bridge = services_.state_->m_luaBridge.get();
  std::string name;
  if (!script_.Call(bridge, "GetSkillIdName", "d>s", skillId, &name)) return {};
  return name;
}

// True only when the call succeeds and the script says yes; a missing function therefore counts as
// no.
bool ClientSkillWindows::IsLevelUseSkill(int32_t skillId) {
  script::CLuaBridge* bridge = services_.state_->m_luaBridge.get();
  bool answer = false;
  return script_.Call(bridge, "IsLevelUseSkill", "d>b", skillId, &answer) && answer;
}

// Without an answer from the script the cost falls back to the one in the skill's list entry,
// whatever level was asked. LevelApAmount has no such entry to use and falls back to 0.
int32_t ClientSkillWindows::LevelSpAmount(const SkillEntry& skill, int32_t level) {
  script::CLuaBridge* bridge = services_.state_->m_luaBridge.get();
  int32_t amount = 0;
  if (!script_.Call(bridge, "GetLevelUseSpAmount", "dd>d", skill.skillId, level, &amount)) return skill.spCost;
  return amount;
}

int32_t ClientSkillWindows::LevelApAmount(const SkillEntry& skill, int32_t level) {
  script::CLuaBridge* bridge = services_.state_->m_luaBridge.get();
  int32_t amount = 0;
  if (!script_.Call(bridge, "GetLevelUseApAmount", "dd>d", skill.skillId, level, &amount)) return 0;
  return amount;
}

bool ClientSkillWindows::ReplayPlaying() {
  CGameMode* game = run_.runningGame_();
  return game && game->ReplayPlaying();
}

void ClientSkillWindows::BeginDrag(const SkillEntry& skill, int32_t level) {
  if (CGameMode* game = run_.runningGame_()) game->BeginDragSkill(8, skill.skillId, skill.idName, level, -1);
}

// Puts the choice into a record and sends it to the game mode as a message. The level travels
// twice, in the record and as the message's next argument.
void ClientSkillWindows::UseSkill(const SkillEntry& skill, int32_t level) {
  CGameMode* game = run_.runningGame_();
  if (!game) return;
  SkillChoiceRecord record;
  record.skillId = skill.skillId;
  record.targetKind = skill.targetType;
  record.level = level;
  // The record lives on this function's stack and goes as a bare address, so the receiver must
  // copy what it needs before SendMsg returns.
  game->SendMsg(static_cast<int>(GameModeMsg::UseSkillFromWindow), reinterpret_cast<intptr_t>(&record), level, 0, 0);
}

int32_t ClientSkillWindows::InstantVar(int index) { return int32_t(services_.state_->GetInstantVar(index)); }
void ClientSkillWindows::SetInstantVar(int index, int32_t value) { services_.state_->SetInstantVar(index, value); }
void ClientSkillWindows::SendPendingRequest() { services_.state_->SendPendingRequest(); }

ITEM_INSTANCE ClientSkillWindows::InventoryItem(int32_t index) {
  return services_.state_->Items().inventory.Get(index);
}

int32_t ClientSkillWindows::BaseLevel() { return services_.state_->Status().baseLevel; }

// -1 stands for no running game.
int32_t ClientSkillWindows::CardInsertSource() {
  CGameMode* game = run_.runningGame_();
  return game ? game->selectedMakeItem : -1;
}

// The registry gets a plain pointer while the caller gets the ownership: the returned object must
// be kept for as long as the windows can ask it anything. It also holds references to both
// records, which must outlive it.
std::unique_ptr<ClientWindowFamilyFacts> RegisterSkillWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                   WindowRegistry& registry) {
  auto windows = std::make_unique<ClientSkillWindows>(run, services);
  RegisterSkillWindows(registry, windows.get());
  return windows;
}

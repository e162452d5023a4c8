/*
 * Feeds the shortcut windows from the client state, the skill scripts and the running game mode.
 * Reads go straight to the state or through script_, while drags and skill use go to the game mode
 * and quietly do nothing when none runs. The game mode is looked up anew for each action and no
 * pointer to it is kept.
 */
#include "client/skills/ClientShortcutWindows.h"


#include "client/ClientObjects.h"
#include "client/replay/ReplayClock.h"
#include "mode/game/GameMode.h"
#include "mode/game/GameModeOps.h"
#include "platform/Clock.h"
#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "state/options/HotKeys.h"
#include "state/queries/IdPredicates.h"
#include "ui/skills/UIShortcutWnds.h"

state::SkillsRecord& ClientShortcutData::Skills() { return state_.Skills(); }
int32_t ClientShortcutData::InstantVar(int n) { return int32_t(state_.GetInstantVar(n)); }
void ClientShortcutData::SetInstantVar(int n, int32_t value) { state_.SetInstantVar(n, value); }
// Without a clock the platform's tick count stands in.
uint32_t ClientShortcutData::Now() { return clock_ ? clock_() : platform::GetTickMs(); }

ui::ShortcutSkill ClientShortcutData::Skill(int32_t skillId, int32_t level) {
  ui::ShortcutSkill skill;
  // How far the skill is learned is its record's (the player's, a
  // companion's or the guild's by the id); the level tables hold the use
  // level chosen for it, 0 when none is (the bar then takes the record's).
  skill.learnedLevel = state_.Skills().lists.Get(skillId).level;
  skill.ownLevel = state_.GetSkillLevel(skillId);
  // A learned skill with id 6500 counts as the player's; one with id 6501 is valid but not the
  // player's, and at learned level 0 both flags are false.
  skill.players = skillId >= 1 && skillId <= 6500 && skill.learnedLevel > 0;
  skill.valid = skill.learnedLevel > 0;
  skill.percentSp = IsPercentSpSkill(skillId);
  if (script::CLuaBridge* bridge = state_.m_luaBridge.get()) {
    // A failed call clears its own field only, so a skill without a name can still have its icon
    // name and costs.
    if (!script_.Call(bridge, "GetSkillName", "d>s", skillId, &skill.name)) skill.name.clear();
    if (!script_.Call(bridge, "GetSkillIdName", "d>s", skillId, &skill.resourceName)) skill.resourceName.clear();
    // The costs at the level asked (0 when the script cannot say).
    if (!script_.Call(bridge, "GetLevelUseSpAmount", "dd>d", skillId, level, &skill.sp)) skill.sp = 0;
    if (!script_.Call(bridge, "GetLevelUseApAmount", "dd>d", skillId, level, &skill.ap)) skill.ap = 0;
  }
  return skill;
}

bool ClientShortcutData::LevelChosen(int32_t skillId) {
  script::CLuaBridge* bridge = state_.m_luaBridge.get();
  bool chosen = false;
  // A script call that fails counts as no level choice.
  return script_.Call(bridge, "IsLevelUseSkill", "d>b", skillId, &chosen) && chosen;
}

ITEM_INSTANCE ClientShortcutData::InventoryItem(int32_t index) { return state_.Items().inventory.Get(index); }

ITEM_INSTANCE ClientShortcutData::FindItemById(int32_t itemId) {
  return state_.Items().inventory.FindById(itemId, true);
}

std::string ClientShortcutData::DisplayName(const ITEM_INSTANCE& item) {
  std::string name;
  item.GetDisplayName(state_.m_itemTables, name);
  return name;
}

// The object is an address carried as an integer. A zero address, an empty kind or a null out
// gives false, and out is then not written.
bool ClientShortcutData::ReadHeld(intptr_t object, ui::ShortcutHeld* out) {
  const auto* held = reinterpret_cast<const GameHeldObject*>(object);
  if (!held || held->kind == 0 || !out) return false;
  out->skill = held->isSkill != 0;
  out->kind = held->kind;
  out->id = held->id;
  out->level = held->skillLevel;
  out->sourceSlot = held->dragValue2;
  return true;
}

void ClientShortcutData::BeginDragSkill(int32_t kind, int32_t skillId, const std::string& resourceName, int32_t level,
                                        int32_t slot) {
  if (CGameMode* game = game_ ? game_() : nullptr) game->BeginDragSkill(kind, skillId, resourceName, level, slot);
}

void ClientShortcutData::BeginDragItem(int32_t kind, const ITEM_INSTANCE& item) {
  // The item's full count goes along, so the drag takes the whole stack.
  if (CGameMode* game = game_ ? game_() : nullptr) game->BeginDragItem(kind, item, item.count, -1);
}

void ClientShortcutData::UseSkill(int32_t skillId, int32_t level) {
  CGameMode* game = game_ ? game_() : nullptr;
  if (!game) return;
  SkillChoiceRecord record;
  record.skillId = skillId;
  record.level = level;
  // The target kind the server gave the skill's record (the list that owns
  // the id: the player's, a companion's or the guild's).
  record.targetKind = state_.Skills().lists.Get(skillId).targetType;
  // The message carries the address of a local record, which is valid only until this method
  // returns; a receiver that needs it longer must copy it.
  game->SendMsg(GameModeMsg::UseSkillFromWindow, reinterpret_cast<intptr_t>(&record), level, 0, 0);
}

std::string ClientShortcutData::HotKeyText(int group, int index) {
  const HOTKEY_ENTRY entry = GetHotKey(state_.m_luaBridge.get(), group, index);
  // An entry without an action shows no text, even if its text field is filled.
  return entry.action.empty() ? std::string() : entry.text;
}

void ClientShortcutData::SendPendingRequest() { state_.SendPendingRequest(); }

std::string ClientShortcutData::MsgString(int number) { return MsgStringTable::TextOf(&state_.MsgStrings(), number); }

std::unique_ptr<ClientWindowFamilyFacts> RegisterShortcutWindows(RunRecord& run, ServicesRecord& services,
                                                                 WindowRegistry& registry) {
  auto data =
      std::make_unique<ClientShortcutData>(*services.state_, std::cref(run.runningGame_),
                                           [&replay = run.replayFeature_] { return WindowClockMs(replay.Mgr()); });
  // The window classes hold a bare pointer to the data; ownership goes to the caller with the
  // return.
  RegisterShortcutWindowClasses(registry, data.get());
  return data;
}

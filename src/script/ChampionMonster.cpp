/*
 * Keeps a display size and a list of effect ids per monster class, filled by a Lua script and read
 * back by class. Load hands the script two C functions, and the rows they receive go through
 * AddItem and AddEffect into table_. A class has to be added before its effects, since AddEffect
 * drops an effect for an unlisted class.
 */
#include "script/ChampionMonster.h"

#include <lua5.1/lua.hpp>

#include "script/LuaBridge.h"
#include "script/LuaInstance.h"

namespace {

int AddItemFn(lua_State* L) {
  if (lua_gettop(L) != 2) return TableFunctionResult(L, false, "argument count must be 2");
  if (!lua_isnumber(L, 2)) return TableFunctionResult(L, false, "2nd argment is must number");
  if (!lua_isnumber(L, 1)) return TableFunctionResult(L, false, "1st argment is must number");
  if (auto* target = TableTarget<CChampionMonsterMgr>(L))
    target->AddItem(script::NumberToInt(lua_tonumber(L, 1)), static_cast<float>(lua_tonumber(L, 2)));
  return TableFunctionResult(L, true, "good");
}

int AddEffectFn(lua_State* L) {
  if (lua_gettop(L) != 2) return TableFunctionResult(L, false, "argument count must be 2");
  if (!lua_isnumber(L, 2)) return TableFunctionResult(L, false, "2nd argment is must number");
  if (!lua_isnumber(L, 1)) return TableFunctionResult(L, false, "1st argment is must number");
  if (auto* target = TableTarget<CChampionMonsterMgr>(L))
    target->AddEffect(script::NumberToInt(lua_tonumber(L, 1)), script::NumberToInt(lua_tonumber(L, 2)));
  return TableFunctionResult(L, true, "good");
}

}  // namespace

bool CChampionMonsterMgr::Load() {
  static const TableFunction kFunctions[] = {{"AddItem", AddItemFn}, {"AddEffect", AddEffectFn}};
  return RunTableManagerScript("ChampionMonsterMgr", kDataFile, kFunctions, 2, this);
}

// The first row of a class wins: after (1002, 1.5), a call with (1002, 2.0) leaves the size at
// 1.5.
void CChampionMonsterMgr::AddItem(int32_t monsterClass, float size) {
  if (table_.count(monsterClass)) return;
  table_[monsterClass].size = size;
}

void CChampionMonsterMgr::AddEffect(int32_t monsterClass, int32_t effectId) {
  auto it = table_.find(monsterClass);
  if (it != table_.end()) it->second.effects.push_back(effectId);
}

// An unlisted class answers 0, and so does one listed with size 0; IsListed tells the two apart.
float CChampionMonsterMgr::GetSize(int32_t monsterClass) const {
  auto it = table_.find(monsterClass);
  return it == table_.end() ? 0.0f : it->second.size;
}

bool CChampionMonsterMgr::IsListed(int32_t monsterClass) const { return table_.count(monsterClass) != 0; }

int CChampionMonsterMgr::ApplyEffects(int32_t monsterClass, ChampionActor* actor, uint32_t actorId) const {
  if (table_.empty() || !actor) return -1;
  auto it = table_.find(monsterClass);
  if (it == table_.end()) return -1;
  // Either display flag being off, or bit 2 of the option word, counts as hidden: an option word
  // of 6 (4 + 2) hides, 3 does not.
  bool hidden = !actor->DisplayFlag(0) || !actor->DisplayFlag(1) || (actor->OptionWord() & 4) != 0;
  for (int32_t effect : it->second.effects) {
    if (hidden) {
      actor->SendEffectMessage(effect);
    } else if (!actor->HasRunningEffect(actorId, effect)) {
      actor->LaunchEffect(effect);
    }
  }
  return -1;
}

void CClanInfoMgr::Clear() {
  name.clear();
  masterName.clear();
  territory.clear();
  clanLevel = memberCount = thirdNumber = 0;
  clanId = 0;
  inClan = 0;
  relations.clear();
}

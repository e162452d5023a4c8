#include "script/ChampionMonster.h"

#include <lua5.1/lua.hpp>

#include "script/LuaBridge.h"
#include "script/LuaInstance.h"

namespace {

CChampionMonsterMgr* g_champion = nullptr;
CChampionMonsterMgr* g_loadTarget = nullptr;  // the object the running script fills
CClanInfoMgr* g_clan = nullptr;

int AddItemFn(lua_State* L) {
  if (lua_gettop(L) != 2) return TableFunctionResult(L, false, "argument count must be 2");
  if (!lua_isnumber(L, 2)) return TableFunctionResult(L, false, "2nd argment is must number");
  if (!lua_isnumber(L, 1)) return TableFunctionResult(L, false, "1st argment is must number");
  if (g_loadTarget)
    g_loadTarget->AddItem(script::NumberToInt(lua_tonumber(L, 1)), static_cast<float>(lua_tonumber(L, 2)));
  return TableFunctionResult(L, true, "good");
}

int AddEffectFn(lua_State* L) {
  if (lua_gettop(L) != 2) return TableFunctionResult(L, false, "argument count must be 2");
  if (!lua_isnumber(L, 2)) return TableFunctionResult(L, false, "2nd argment is must number");
  if (!lua_isnumber(L, 1)) return TableFunctionResult(L, false, "1st argment is must number");
  if (g_loadTarget)
    g_loadTarget->AddEffect(script::NumberToInt(lua_tonumber(L, 1)), script::NumberToInt(lua_tonumber(L, 2)));
  return TableFunctionResult(L, true, "good");
}

}  // namespace

bool CChampionMonsterMgr::CreateInstance() {
  if (g_champion) return false;
  g_champion = new CChampionMonsterMgr;
  return g_champion->ready_ != 0;
}

CChampionMonsterMgr* CChampionMonsterMgr::GetInstance() { return g_champion; }

void CChampionMonsterMgr::DestroyInstance() {
  delete g_champion;
  g_champion = nullptr;
}

bool CChampionMonsterMgr::Load() {
  static const TableFunction kFunctions[] = {{"AddItem", AddItemFn}, {"AddEffect", AddEffectFn}};
  g_loadTarget = this;
  bool ok = RunTableManagerScript("ChampionMonsterMgr", kDataFile, kFunctions, 2);
  g_loadTarget = nullptr;
  return ok;
}

void CChampionMonsterMgr::AddItem(int32_t monsterClass, float size) {
  if (table_.count(monsterClass)) return;
  table_[monsterClass].size = size;
}

void CChampionMonsterMgr::AddEffect(int32_t monsterClass, int32_t effectId) {
  auto it = table_.find(monsterClass);
  if (it != table_.end()) it->second.effects.push_back(effectId);
}

float CChampionMonsterMgr::GetSize(int32_t monsterClass) const {
  auto it = table_.find(monsterClass);
  return it == table_.end() ? 0.0f : it->second.size;
}

bool CChampionMonsterMgr::IsListed(int32_t monsterClass) const { return table_.count(monsterClass) != 0; }

int CChampionMonsterMgr::ApplyEffects(int32_t monsterClass, ChampionActor* actor, uint32_t actorId) const {
  if (table_.empty() || !actor) return -1;
  auto it = table_.find(monsterClass);
  if (it == table_.end()) return -1;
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

bool CClanInfoMgr::CreateInstance() {
  if (g_clan) return false;
  g_clan = new CClanInfoMgr;
  return true;
}

CClanInfoMgr* CClanInfoMgr::GetInstance() { return g_clan; }

void CClanInfoMgr::DestroyInstance() {
  delete g_clan;
  g_clan = nullptr;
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

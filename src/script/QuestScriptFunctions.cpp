/*
 * Connects Lua globals to a QuestScriptSink. Registration binds the sink's address to every
 * function as its first upvalue, and Sink reads it back during a call, so no global variable is
 * needed. A call checks its argument kinds before it converts anything, passes the converted
 * values to one sink method and returns nothing to the script.
 */
#include "script/QuestScriptFunctions.h"

#include <lua5.1/lua.hpp>

#include <cmath>

#include "script/LuaBridge.h"
#include "shell/Helpers.h"

namespace script {
namespace {

QuestScriptSink& Sink(lua_State* L) { return *static_cast<QuestScriptSink*>(lua_touserdata(L, lua_upvalueindex(1))); }

// An id from a script number: cut to an unsigned 32-bit value (0 for values
// outside it).
uint32_t Id(lua_State* L, int index) {
  const double d = lua_tonumber(L, index);
  // Written as a negated range test so that NaN fails it too; casting such a value would be
  // undefined. 12.9 gives 12, -1 gives 0.
  if (!(d >= 0.0 && d < 4294967296.0)) return 0;
  return static_cast<uint32_t>(d);
}

// Whether the arguments hold the kinds given, 'n' a number, 's' a text.
bool HasArgs(lua_State* L, const char* kinds) {
  // Lua counts arguments from 1, the kinds from 0. Lua's own conversions apply: the text "12"
  // passes as a number and a number passes as text. A missing argument fails either test, extra
  // ones are ignored.
  for (int i = 1; kinds[i - 1]; ++i) {
    const bool ok = kinds[i - 1] == 'n' ? lua_isnumber(L, i) != 0 : lua_isstring(L, i) != 0;
    if (!ok) return false;
  }
  return true;
}

std::string Text(lua_State* L, int index, bool unescape) {
  size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  // The explicit length keeps zero bytes inside the text.
  std::string out = text ? std::string(text, length) : std::string();
  if (unescape) UnescapeString(out);
  return out;
}

int AddOngoingDescription(lua_State* L) {
  if (HasArgs(L, "ns")) Sink(L).AddOngoingDescription(Id(L, 1), Text(L, 2, true));
  return 0;
}

int AddOngoingRewardInfo(lua_State* L) {
  if (HasArgs(L, "nnn"))
    Sink(L).AddOngoingReward(Id(L, 1), NumberToInt(lua_tonumber(L, 2)), NumberToInt(lua_tonumber(L, 3)));
  return 0;
}

int InsertRecommededQuestInfo(lua_State* L) {
  if (!HasArgs(L, "nssssssnn")) return 0;
  RecommendedQuestRow row;
  row.id = Id(L, 1);
  row.title = Text(L, 2, false);
  row.iconName = Text(L, 3, false);
  row.summary = Text(L, 4, false);
  row.imageName = Text(L, 5, false);
  row.npcSpriteName = Text(L, 6, false);
  row.naviTargetText = Text(L, 7, false);
  row.naviX = NumberToInt(lua_tonumber(L, 8));
  row.naviY = NumberToInt(lua_tonumber(L, 9));
  Sink(L).InsertRecommended(row);
  return 0;
}

int AddRecommendedQuestInfo(lua_State* L) {
  if (HasArgs(L, "nns")) Sink(L).AddRecommendedLine(Id(L, 1), NumberToInt(lua_tonumber(L, 2)), Text(L, 3, true));
  return 0;
}

int SetRecommendedQuestActive(lua_State* L) {
  if (HasArgs(L, "n")) Sink(L).SetRecommendedActive(Id(L, 1));
  return 0;
}

}  // namespace

void RegisterQuestFunctions(CLuaBridge& bridge, QuestScriptSink& sink) {
  lua_State* L = bridge.State();
  if (!L) return;
  static constexpr struct {
    const char* name;
    lua_CFunction function;
  } kFunctions[] = {{"AddOngoingDescription", AddOngoingDescription},
                    {"AddOngoingRewardInfo", AddOngoingRewardInfo},
                    {"InsertRecommededQuestInfo", InsertRecommededQuestInfo},
                    {"AddRecommendedQuestInfo", AddRecommendedQuestInfo},
                    {"SetRecommendedQuestActive", SetRecommendedQuestActive}};
  for (const auto& f : kFunctions) {
    // Only the address is stored, so Lua never frees the sink. The closure takes it off the stack
    // and lua_setglobal takes the closure, leaving the stack level.
    lua_pushlightuserdata(L, &sink);
    lua_pushcclosure(L, f.function, 1);
    lua_setglobal(L, f.name);
  }
}

}  // namespace script
